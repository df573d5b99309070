#include "game/art/Sounds.h"

#include <future>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Sequencer.h"
#include "engine/audio/Synth.h"
#include "engine/platform/BackgroundJobs.h"
#include "engine/platform/Services.h"

namespace game::art {

using eng::Adsr;
using eng::Synth;
using eng::Wave;

namespace {
struct Recipe {
    eng::ClipRef GameSounds::*clip;
    const char* name;
    Synth (*make)();
};
// The short effects first, so that one played early waits the least; the theme is much the
// longest and comes last.
constexpr Recipe kRecipes[] = {
    {&GameSounds::click, "click", ClickSound},
    {&GameSounds::jump, "jump", JumpSound},
    {&GameSounds::doubleJump, "doubleJump", DoubleJumpSound},
    {&GameSounds::arrow, "arrow", ArrowSound},
    {&GameSounds::bowShot, "bowShot", BowShotSound},
    {&GameSounds::swordThrust, "swordThrust", SwordThrustSound},
    {&GameSounds::blood, "blood", BloodSound},
    {&GameSounds::gem, "gem", GemSound},
    {&GameSounds::flame, "flame", FlameSound},
    {&GameSounds::bat, "bat", BatSound},
    {&GameSounds::wing, "wing", WingSound},
    {&GameSounds::forceField, "forceField", ForceFieldSound},
    {&GameSounds::timeSlowDown, "timeSlowDown", TimeSlowDownSound},
    {&GameSounds::timeSpeedUp, "timeSpeedUp", TimeSpeedUpSound},
    {&GameSounds::dragonScreech, "dragonScreech", DragonScreechSound},
    {&GameSounds::theme, "theme", ThemeMusic},
};

// The run's sounds, kept with the platform services. Synthesizing them takes longer than building
// a scene, so it runs as background jobs while the loading picture shows, behind the frames; each
// clip waits on its own job only.
class SoundBank final : public eng::Service {
  public:
    SoundBank() {
        jobs_.reserve(std::size(kRecipes));
        for (const Recipe& r : kRecipes) {
            auto made = std::make_shared<eng::ClipRef>();
            std::shared_future<void> job =
                eng::PostBackgroundJob([made, &r] { *made = r.make().ToClip(r.name); });
            jobs_.push_back(job);
            sounds.*r.clip =
                std::make_shared<const eng::AudioClip>(r.name, [made, job = std::move(job)] {
                    job.get();
                    return *made;
                });
        }
    }
    void AwaitAll() const {
        for (const auto& job : jobs_)
            job.wait();
    }

    GameSounds sounds;
    bool named = false;

  private:
    std::vector<std::shared_future<void>> jobs_;
};
}  // namespace

const GameSounds& Sounds(eng::Services& services) {
    SoundBank& bank = services.GetOrProvide<SoundBank>();
    // Named for the scene data and automation the first time they are asked for.
    if (!bank.named) {
        for (const Recipe& r : kRecipes)
            eng::ClipLibrary::Of(services).Add(bank.sounds.*r.clip);
        bank.named = true;
    }
    return bank.sounds;
}

void AwaitSounds(eng::Services& services) {
    services.GetOrProvide<SoundBank>().AwaitAll();
}

eng::Synth ClickSound() {
    // A wooden tick: a short high blip over a burst of bright noise.
    Synth tick = Synth::Tone(Wave::Sine, 1500, 0.045f);
    tick.Envelope({0.001f, 0.02f, 0.25f, 0.02f});
    Synth snap = Synth::Noise(0.015f, 7);
    snap.HighPass(2500).Envelope({0.001f, 0.005f, 0.3f, 0.008f});
    tick.Mix(snap, 0.35f);
    return tick.Normalize(0.55f);
}

eng::Synth JumpSound() {
    Synth rise = Synth::Sweep(Wave::Square, 240, 640, 0.17f);
    rise.LowPass(2400).Envelope({0.004f, 0.05f, 0.55f, 0.07f});
    Synth puff = Synth::Noise(0.08f, 11);
    puff.LowPass(1200).Envelope({0.002f, 0.03f, 0.3f, 0.04f});
    rise.Mix(puff, 0.5f);
    return rise.Normalize(0.5f);
}

eng::Synth DoubleJumpSound() {
    // Two quick rising chirps, the second higher and brighter: a lift with a sparkle.
    Synth first = Synth::Sweep(Wave::Triangle, 420, 980, 0.11f);
    first.Envelope({0.003f, 0.04f, 0.6f, 0.05f});
    Synth second = Synth::Sweep(Wave::Sine, 700, 1650, 0.16f);
    second.Envelope({0.003f, 0.05f, 0.5f, 0.08f});
    Synth shimmer = Synth::Tone(Wave::Sine, 2637, 0.18f);
    shimmer.Envelope({0.01f, 0.04f, 0.3f, 0.12f});
    first.Mix(second, 0.9f, 0.06f).Mix(shimmer, 0.25f, 0.08f);
    return first.Normalize(0.5f);
}

eng::Synth ArrowSound() {
    // The rope whipping out with a rising zip, then the clank of the head biting into the ceiling.
    // The hook plays it at a tenth of full volume, so it is dense from end to end (saturated)
    // and sits where the ear is keenest, between 1 and 4 kHz.
    Synth whoosh = Synth::Noise(0.15f, 23);
    whoosh.HighPass(900).LowPass(4500).Envelope({0.012f, 0.05f, 0.75f, 0.04f});
    Synth zip = Synth::Sweep(Wave::Saw, 480, 1700, 0.13f);
    zip.LowPass(3200).Envelope({0.006f, 0.04f, 0.7f, 0.04f});
    whoosh.Mix(zip, 0.8f);
    Synth knock = Synth::Noise(0.03f, 27);
    knock.LowPass(2600).Envelope({0.001f, 0.01f, 0.5f, 0.015f});
    whoosh.Mix(knock, 1.2f, 0.12f);
    const float partials[][2] = {{1180, 1}, {2350, 0.8f}, {3710, 0.5f}};
    for (const auto& [hz, gain] : partials) {
        Synth ring = Synth::Tone(Wave::Triangle, hz, 0.17f);
        ring.Envelope({0.001f, 0.05f, 0.45f, 0.1f});
        whoosh.Mix(ring, gain, 0.12f);
    }
    return whoosh.Saturate(5).Normalize(0.98f);
}

eng::Synth BowShotSound() {
    // The string let go: a low twang that falls and dies fast, the slap of the string on the
    // bracer, and the arrow hissing away.
    Synth twang = Synth::Sweep(Wave::Triangle, 210, 150, 0.22f);
    twang.LowPass(1600).Envelope({0.001f, 0.05f, 0.35f, 0.12f});
    Synth body = Synth::Sweep(Wave::Sine, 420, 300, 0.16f);
    body.Envelope({0.001f, 0.03f, 0.3f, 0.08f});
    Synth slap = Synth::Noise(0.02f, 29);
    slap.LowPass(2600).Envelope({0.001f, 0.006f, 0.3f, 0.01f});
    Synth hiss = Synth::Noise(0.14f, 31);
    hiss.HighPass(2200).LowPass(7000).Envelope({0.01f, 0.04f, 0.4f, 0.07f});
    twang.Mix(body, 0.5f).Mix(slap, 0.7f).Mix(hiss, 0.35f, 0.02f);
    return twang.Normalize(0.6f);
}

eng::Synth SwordThrustSound() {
    // The blade driven out: a quick swish of air and a bright ring of steel as it leaves the
    // scabbard's lip.
    Synth swish = Synth::Noise(0.2f, 37);
    swish.HighPass(1800).LowPass(8000).Envelope({0.02f, 0.06f, 0.5f, 0.09f});
    Synth edge = Synth::Sweep(Wave::Sine, 3100, 2600, 0.32f);
    edge.Envelope({0.003f, 0.06f, 0.35f, 0.2f});
    Synth overtone = Synth::Tone(Wave::Sine, 5270, 0.22f);
    overtone.Envelope({0.002f, 0.04f, 0.25f, 0.14f});
    Synth scrape = Synth::Noise(0.05f, 43);
    scrape.HighPass(3500).Envelope({0.002f, 0.015f, 0.4f, 0.025f});
    swish.Mix(edge, 0.45f, 0.015f).Mix(overtone, 0.2f, 0.02f).Mix(scrape, 0.5f);
    return swish.Normalize(0.6f);
}

eng::Synth BloodSound() {
    // A dull, wet thud: low filtered noise over a falling tone.
    Synth thud = Synth::Sweep(Wave::Sine, 170, 50, 0.32f);
    thud.Envelope({0.004f, 0.1f, 0.4f, 0.16f});
    Synth splat = Synth::Noise(0.3f, 41);
    splat.LowPass(650).Envelope({0.003f, 0.08f, 0.35f, 0.15f});
    thud.Mix(splat, 0.9f);
    return thud.Normalize(0.7f);
}

eng::Synth GemSound() {
    // Two bell-like notes a fifth apart (E6, B6).
    Synth low = Synth::Tone(Wave::Sine, 1318.5f, 0.12f);
    low.Envelope({0.002f, 0.04f, 0.4f, 0.07f});
    Synth high = Synth::Tone(Wave::Sine, 1975.5f, 0.24f);
    high.Envelope({0.002f, 0.06f, 0.35f, 0.16f});
    Synth sparkle = Synth::Tone(Wave::Triangle, 3951, 0.16f);
    sparkle.Envelope({0.002f, 0.03f, 0.2f, 0.12f});
    low.Mix(high, 0.9f, 0.07f).Mix(sparkle, 0.15f, 0.07f);
    return low.Normalize(0.5f);
}

eng::Synth FlameSound() {
    // A burning arrow passing: a swell of roaring low noise with a crackle of bright pops on top.
    Synth roar = Synth::Noise(0.55f, 53);
    roar.LowPass(900).HighPass(120).Envelope({0.12f, 0.15f, 0.6f, 0.25f});
    Synth hiss = Synth::Noise(0.45f, 59);
    hiss.HighPass(3000).Envelope({0.08f, 0.1f, 0.35f, 0.2f});
    roar.Mix(hiss, 0.25f);
    for (int i = 0; i < 5; ++i) {
        Synth pop = Synth::Noise(0.012f, 61 + static_cast<uint32_t>(i));
        pop.HighPass(1800).Envelope({0.001f, 0.004f, 0.3f, 0.006f});
        roar.Mix(pop, 0.5f, 0.07f + 0.083f * static_cast<float>(i));
    }
    return roar.Normalize(0.45f);
}

eng::Synth BatSound() {
    // Three quick high chirps falling in pitch over the soft flutter of wings.
    Synth flutter = Synth::Silence(0.42f);
    for (int i = 0; i < 6; ++i) {
        Synth beat = Synth::Noise(0.04f, 71 + static_cast<uint32_t>(i));
        beat.LowPass(700).Envelope({0.005f, 0.015f, 0.4f, 0.02f});
        flutter.Mix(beat, 0.6f, 0.07f * static_cast<float>(i));
    }
    for (int i = 0; i < 3; ++i) {
        const float from = 4200 - 300 * static_cast<float>(i);
        Synth chirp = Synth::Sweep(Wave::Sine, from, from * 0.7f, 0.05f);
        chirp.Envelope({0.003f, 0.015f, 0.5f, 0.025f});
        flutter.Mix(chirp, 0.5f, 0.02f + 0.11f * static_cast<float>(i));
    }
    return flutter.Normalize(0.4f);
}

namespace {
constexpr float kThemeBpm = 100;

// A soft kick on beats 1 and 3 and a hushed hat on every off-beat, for `beats` beats.
Synth ThemeDrums(int beats) {
    const float beat = 60.0f / kThemeBpm;
    Synth drums = Synth::Silence(beats * beat);
    Synth kick = Synth::Sweep(Wave::Sine, 110, 42, 0.2f);
    kick.Envelope({0.002f, 0.06f, 0.5f, 0.1f});
    Synth hat = Synth::Noise(0.045f, 3);
    hat.HighPass(6000).Envelope({0.001f, 0.015f, 0.3f, 0.025f});
    for (int b = 0; b < beats; ++b) {
        if (b % 2 == 0)
            drums.Mix(kick, 0.32f, b * beat);
        drums.Mix(hat, 0.07f, (b + 0.5f) * beat);
    }
    return drums;
}
}  // namespace

eng::Synth ThemeMusic() {
    // Eight bars in A minor: Am F C G Am F Dm E, the last bar leading back to the first.
    eng::Part bass{Wave::Triangle,
                   {0.01f, 0.2f, 0.7f, 0.2f},
                   0.34f,
                   eng::ParseNotes("A2:2 A2:2 F2:2 F2:2 C3:2 C3:2 G2:2 G2:2 "
                                   "A2:2 A2:2 F2:2 F2:2 D3:2 D3:2 E2:2 E2:2")};
    eng::Part arp{Wave::Square,
                  {0.003f, 0.08f, 0.25f, 0.08f},
                  0.07f,
                  eng::ParseNotes("A3:0.5 C4:0.5 E4:0.5 A4:0.5 E4:0.5 C4:0.5 A3:0.5 C4:0.5 "
                                  "F3:0.5 A3:0.5 C4:0.5 F4:0.5 C4:0.5 A3:0.5 F3:0.5 A3:0.5 "
                                  "C4:0.5 E4:0.5 G4:0.5 C5:0.5 G4:0.5 E4:0.5 C4:0.5 E4:0.5 "
                                  "G3:0.5 B3:0.5 D4:0.5 G4:0.5 D4:0.5 B3:0.5 G3:0.5 B3:0.5 "
                                  "A3:0.5 C4:0.5 E4:0.5 A4:0.5 E4:0.5 C4:0.5 A3:0.5 C4:0.5 "
                                  "F3:0.5 A3:0.5 C4:0.5 F4:0.5 C4:0.5 A3:0.5 F3:0.5 A3:0.5 "
                                  "D4:0.5 F4:0.5 A4:0.5 D5:0.5 A4:0.5 F4:0.5 D4:0.5 F4:0.5 "
                                  "E3:0.5 G#3:0.5 B3:0.5 E4:0.5 B3:0.5 G#3:0.5 E3:0.5 G#3:0.5"),
                  1800};
    eng::Part lead{Wave::Saw,
                   {0.02f, 0.15f, 0.6f, 0.12f},
                   0.12f,
                   eng::ParseNotes("E5:1.5 D5:0.5 C5:1 B4:1 A4:2 C5:1 A4:1 "
                                   "G4:1.5 A4:0.5 C5:1 E5:1 D5:3 -:1 "
                                   "E5:1 A5:1 G5:1 E5:1 F5:1.5 E5:0.5 C5:2 "
                                   "D5:1 F5:1 E5:1 D5:1 B4:2 G#4:1 -:1"),
                   1500};
    eng::Part pad{Wave::Sine,
                  {0.4f, 0.5f, 0.8f, 0.6f},
                  0.06f,
                  eng::ParseNotes("E4:4 C4:4 G4:4 D4:4 E4:4 C4:4 F4:4 G#4:4")};
    Synth music = eng::Sequence({bass, arp, lead, pad}, kThemeBpm);
    music.Mix(ThemeDrums(32));
    return music.Normalize(0.8f);
}

}  // namespace game::art
