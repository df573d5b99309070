/*
 * Draws the archer and its skeleton as a jointed figure on a canvas whose y grows downward. A pose
 * is a set of angles; FrameOf turns it into the points from hip to head, and MakeLimb turns limb
 * angles into joints and ends. The painters then lay the shapes over one another from the far side
 * to the near side, so their order decides what covers what. FrontHand runs the same geometry
 * without drawing, which keeps the hand positions given to the scene in step with the pictures.
 */
#include <cmath>

#include "game/art/Palette.h"
#include "game/art/PlayerArtParts.h"

namespace game::art::parts {

using eng::CairoCanvas;
using eng::Color;
using eng::Vec2;
namespace pal = palette;

namespace {

// In pixels and shared by every pose, so the pictures can be swapped without a shift. The hip sits
// 4 left of and 22 below the canvas centre (120, 150).
constexpr int kCanvasW = 240, kCanvasH = 300;
constexpr Vec2 kHip{116, 172};
// Torso, neck and head centre are all measured from the hip along the torso's axis, not from one
// another.
constexpr float kTorso = 54, kNeck = 66, kHeadCentre = 86, kHeadRadius = 22;
// Leg lengths also decide where the soles are: when standing, about 172 + 38 + 38 + 2 + 9 = 259
// down the canvas, or (259 - 150) / 170 = 0.64 units below the centre. kArcherFeet is a separate
// constant and has to be kept close to that by hand.
constexpr float kThigh = 38, kShin = 38, kUpperArm = 30, kForearm = 28;
constexpr float kLegWidth = 17, kArmWidth = 13;
constexpr Color kBone = Color::Rgb(0xece6d2);
constexpr Color kBoneShade = Color::Rgb(0xb9b09a);
constexpr Color kTunic = Color::Rgb(0x3f8a64);
constexpr Color kBoot = Color::Rgb(0x3b2416);

// Besides choosing what DrawHeld paints, this decides where the bow is: any value but BowDrawn
// leaves it on the back.
enum class Held { None, BowDrawn, Sword, Reins };

// Limb angles in degrees: 0 hangs straight down, 90 points forward (+x), 180 straight up. A bend
// turns the lower segment further by that much.
struct Pose {
    float lean = 0;  // torso tilt, forward positive
    // In pixels, positive downward: the double jump's -12 lifts the whole figure.
    float hipDrop = 0;
    // These defaults are the standing pose; Idle uses them as they are and the skeleton changes
    // only a few.
    float backThigh = -4, backKnee = 2, frontThigh = 6, frontKnee = -4;
    float backArm = -12, backElbow = 10, frontArm = 14, frontElbow = 12;
    float cloakSwing = 4;  // how far the hem trails behind
    Held held = Held::None;
};

// The lists below fill Pose by position, so reordering or inserting a field would shift the
// numbers into other joints, often without a compile error.
Pose PoseOf(ArcherPose pose) {
    Pose p;
    switch (pose) {
        case ArcherPose::Idle:
            break;
        case ArcherPose::Jump:
            p = {8, 0, -35, -40, 55, -75, -60, 20, 158, 8, 22, Held::None};
            break;
        case ArcherPose::DoubleJump:
            p = {22, -12, 80, -140, 100, -150, 40, 60, 62, 70, 14, Held::None};
            break;
        case ArcherPose::Hook:
            p = {0, 0, -6, -12, 10, -18, 186, -8, 174, 8, 8, Held::None};
            break;
        case ArcherPose::Attack:
            // The front arm reaches level at 90, while the back forearm ends up at 78 + 128 = 206
            // degrees, folding the string hand back up beside the chin.
            p = {0, 0, -22, 6, 24, -6, 78, 128, 90, 0, 6, Held::BowDrawn};
            break;
        case ArcherPose::SwordAttack:
            p = {16, 4, -42, 12, 52, -44, -50, 20, 92, 0, 20, Held::Sword};
            break;
        case ArcherPose::Dragon:
            p = {-2, 0, 80, -80, 92, -92, 60, 20, 70, 10, 12, Held::Reins};
            break;
    }
    return p;
}

// Sine goes to x and cosine to y to suit the downward y: 0 gives (0, 1), 90 gives (1, 0) and 180
// gives (0, -1).
Vec2 Dir(float degrees) {
    const float a = degrees * eng::kDeg2Rad;
    return {std::sin(a), std::cos(a)};
}

struct Limb {
    Vec2 root, joint, end;
    float angle = 0;  // of the lower segment
};

// Both angles are measured from the canvas vertical, so the torso's lean moves a limb's root but
// doesn't turn the limb. For the jump's front leg, 55 with a bend of -75 leaves the shin at -20,
// pointing back.
Limb MakeLimb(Vec2 root, float upper, float bend, float upperLen, float lowerLen) {
    Limb l;
    l.root = root;
    l.joint = root + Dir(upper) * upperLen;
    l.angle = upper + bend;
    l.end = l.joint + Dir(l.angle) * lowerLen;
    return l;
}

// A two-segment limb: both outlines first, then both fills, so the joint shows no seam.
void DrawLimb(CairoCanvas& c, const Limb& l, float width, Color fill) {
    for (int pass = 0; pass < 2; ++pass) {
        c.SetColor(pass == 0 ? pal::kInk : fill);
        c.MoveTo(l.root);
        c.LineTo(l.joint);
        c.LineTo(l.end);
        // Ink 6 wider than the fill leaves 3 pixels showing on each side.
        c.Stroke(pass == 0 ? width + 6 : width);
    }
}

void Dot(CairoCanvas& c, Vec2 at, float radius, Color fill) {
    c.Circle(at, radius);
    FillAndOutline(c, fill, 3);
}

struct Frame {
    Vec2 hip, shoulder, neck, head;
};

Frame FrameOf(const Pose& p) {
    const Vec2 hip = kHip + Vec2{0, p.hipDrop};
    // With no lean this is straight up, putting the idle shoulder at (116, 118) and the head at
    // (116, 86).
    const Vec2 up = Dir(180 - p.lean);  // the torso's axis, tilted forward by the lean
    return {hip, hip + up * kTorso, hip + up * kNeck, hip + up * kHeadCentre};
}

void Bow(CairoCanvas& c, Vec2 top, Vec2 bottom, Vec2 bulge, Vec2 stringPull) {
    c.SetColor(pal::kInk);
    c.MoveTo(top);
    // Both control points are the same, so the curve covers only three quarters of the way from
    // the chord to the bulge. For the drawn bow, ends at -4 and bulge at 20 put the middle 14
    // ahead of the grip.
    c.CurveTo(bulge, bulge, bottom);
    c.Stroke(10);
    c.SetLinearGradient(top, bottom,
                        {{0, pal::kGoldLight}, {0.5f, pal::kGoldDark}, {1, pal::kGoldLight}});
    c.MoveTo(top);
    c.CurveTo(bulge, bulge, bottom);
    c.Stroke(5);
    c.SetColor(Color{1, 1, 1, 0.85f});
    c.MoveTo(top);
    c.LineTo(stringPull);
    c.LineTo(bottom);
    c.Stroke(1.5f);
}

void Quiver(CairoCanvas& c, const Frame& f, float lean) {
    c.Save();
    c.Translate(f.shoulder + Vec2{-14, 10});
    // The -24 tips the rim backward and the lean turns it with the torso; at a lean of 22 it
    // stands almost upright.
    c.Rotate(-24 + lean);
    // Drawn before the quiver's body, which starts at -8 and so hides their lower ends at -6.
    for (int i = 0; i < 3; ++i) {  // fletchings above the rim
        const float x = -7.0f + 7.0f * i;
        c.Polygon({{x - 4, -22}, {x + 4, -22}, {x + 3, -6}, {x - 3, -6}});
        FillAndOutline(c, i == 1 ? Color::Rgb(0xe8e2d0) : Color::Rgb(0xb8323a), 2.5f);
    }
    c.RoundedRect(-12, -8, 24, 56, 6);
    c.SetLinearGradient({-12, 0}, {12, 0}, {{0, pal::kLeather}, {1, Color::Rgb(0x8d5a33)}});
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(3.5f);
    c.SetColor(pal::kGoldDark);
    c.MoveTo({-12, 4});
    c.LineTo({12, 4});
    c.Stroke(3);
    c.Restore();
}

void Cloak(CairoCanvas& c, const Frame& f, float swing) {
    // More swing pulls the hem back and slightly up: 4 gives (-28, 32.8) from the hip, 22 gives
    // (-46, 27.4).
    const Vec2 hemBack = f.hip + Vec2{-24 - swing, 34 - swing * 0.3f};
    c.MoveTo(f.shoulder + Vec2{-12, -2});
    c.LineTo(f.shoulder + Vec2{8, -4});
    c.CurveTo(f.hip + Vec2{10, -10}, f.hip + Vec2{8, 18}, f.hip + Vec2{2, 30});
    c.CurveTo(f.hip + Vec2{-8, 36}, hemBack + Vec2{10, 2}, hemBack);
    c.CurveTo(f.hip + Vec2{-26, 4}, f.shoulder + Vec2{-22, 18}, f.shoulder + Vec2{-12, -2});
    c.ClosePath();
    c.SetLinearGradient(f.shoulder, hemBack, {{0, pal::kCloak}, {1, pal::kCloakDark}});
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(4);
}

void Torso(CairoCanvas& c, const Frame& f, float lean) {
    c.Save();
    // With the origin at the hip and the same lean as FrameOf, the shoulder lies at (0, -kTorso)
    // in these coordinates.
    c.Translate(f.hip);
    c.Rotate(lean);
    c.RoundedRect(-16, -kTorso - 4, 32, kTorso + 12, 11);
    c.SetLinearGradient({-16, 0}, {16, 0}, {{0, kTunic}, {1, pal::kCloak}});
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(4);
    c.SetColor(pal::kLeather);  // belt and the quiver's strap
    c.RoundedRect(-17, -10, 34, 8, 2);
    c.Fill();
    c.MoveTo({-12, -kTorso + 2});
    c.LineTo({12, -14});
    c.Stroke(4);
    c.SetColor(pal::kGoldLight);
    c.RoundedRect(-4, -11, 8, 10, 2);
    c.Fill();
    c.Restore();
}

void Head(CairoCanvas& c, const Frame& f, float lean) {
    c.Save();
    c.Translate(f.head);
    // The head's centre already moved with the full lean; turning it by only 0.6 of that keeps the
    // face more level, 13.2 degrees for a lean of 22.
    c.Rotate(lean * 0.6f);
    // Hood: a point trailing behind the head, then the cowl around the face.
    c.Polygon({{-12, -18}, {-40, 2}, {-14, 10}});
    FillAndOutline(c, pal::kCloakDark, 3.5f);
    c.Circle({0, 0}, kHeadRadius + 5);
    FillAndOutline(c, pal::kCloak, 4);
    c.Circle({4, 2}, kHeadRadius - 3);
    c.SetColor(pal::kSkin);
    c.Fill();
    c.SetColor(Color::Rgb(0x7a4a2a));  // fringe
    c.Polygon({{-8, -14}, {12, -14}, {18, -6}, {2, -8}, {-6, -4}});
    c.Fill();
    c.SetColor(pal::kInk);
    c.Circle({11, 1}, 2.6f);
    c.Fill();
    c.MoveTo({8, 10});
    c.LineTo({14, 9});
    c.Stroke(2);
    c.Restore();
}

// Needs the finished arms, because the bow hangs on the front hand and its string is pulled to the
// back one.
void DrawHeld(CairoCanvas& c, const Pose& p, const Limb& back, const Limb& front) {
    switch (p.held) {
        case Held::None:
            break;
        case Held::BowDrawn: {
            const Vec2 grip = front.end;
            Bow(c, grip + Vec2{-4, -62}, grip + Vec2{-4, 62}, grip + Vec2{20, 0}, back.end);
            c.SetColor(pal::kLeather);  // the nocked arrow
            c.MoveTo(back.end);
            c.LineTo(grip + Vec2{30, 0});
            c.Stroke(3);
            c.Polygon({grip + Vec2{28, -6}, grip + Vec2{42, 0}, grip + Vec2{28, 6}});
            FillAndOutline(c, pal::kSteel, 2);
            break;
        }
        case Held::Sword:  // the equipped sword is its own picture, shown in this hand
            break;
        case Held::Reins:
            c.SetColor(pal::kLeather);
            c.MoveTo(back.end);
            c.CurveTo(back.end + Vec2{30, 16}, front.end + Vec2{30, 14},
                      {kCanvasW - 6.0f, front.end.y + 6});
            c.Stroke(4);
            break;
    }
}

}  // namespace

// Expects the caller to have just built the path. The fill must preserve it, or the outline would
// have nothing to stroke.
void FillAndOutline(CairoCanvas& c, Color fill, float outline) {
    c.SetColor(fill);
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(outline);
}

eng::Sprite Archer(ArcherPose pose, const char* name) {
    const Pose p = PoseOf(pose);
    const Frame f = FrameOf(p);
    CairoCanvas c(kCanvasW, kCanvasH);

    const Vec2 backHipJoint = f.hip + Vec2{-6, 0};
    const Vec2 frontHipJoint = f.hip + Vec2{6, 0};
    const Limb backLeg = MakeLimb(backHipJoint, p.backThigh, p.backKnee, kThigh, kShin);
    const Limb frontLeg = MakeLimb(frontHipJoint, p.frontThigh, p.frontKnee, kThigh, kShin);
    const Limb backArm =
        MakeLimb(f.shoulder + Vec2{-6, 4}, p.backArm, p.backElbow, kUpperArm, kForearm);
    const Limb frontArm =
        MakeLimb(f.shoulder + Vec2{6, 4}, p.frontArm, p.frontElbow, kUpperArm, kForearm);

    Quiver(c, f, p.lean);
    // Drawn this early, the carried bow ends up behind the legs, cloak and torso.
    if (p.held != Held::BowDrawn) {  // the bow rides on the back
        const Vec2 top = f.shoulder + Vec2{-26, -18};
        const Vec2 bottom = f.hip + Vec2{-20, 22};
        Bow(c, top, bottom, (top + bottom) * 0.5f + Vec2{-24, 0},
            (top + bottom) * 0.5f + Vec2{-4, 0});
    }
    DrawLimb(c, backLeg, kLegWidth, pal::kLeather);
    Dot(c, backLeg.end + Dir(backLeg.angle) * 2, 9, kBoot);
    DrawLimb(c, backArm, kArmWidth, pal::kCloakDark);
    Dot(c, backArm.end, 7.5f, pal::kSkin);
    // Comes after the back arm and before the torso, so the cloak covers the arm where they meet
    // and hangs behind the body.
    Cloak(c, f, p.cloakSwing);
    Torso(c, f, p.lean);
    DrawLimb(c, frontLeg, kLegWidth, Color::Rgb(0x7d5132));
    Dot(c, frontLeg.end + Dir(frontLeg.angle) * 2, 9, kBoot);
    Head(c, f, p.lean);
    DrawLimb(c, frontArm, kArmWidth, kTunic);
    // Between the front arm and its hand, so the fist closes over the bow's grip or the reins.
    DrawHeld(c, p, backArm, frontArm);
    Dot(c, frontArm.end, 7.5f, pal::kSkin);
    return c.ToSprite(name, kArcherPixelsPerUnit);
}

eng::Sprite Skeleton() {
    // Slumped where the archer stood: the same frame, drawn in bone.
    Pose p;
    p.lean = -6;
    p.frontArm = 22;
    p.backArm = -20;
    const Frame f = FrameOf(p);
    CairoCanvas c(kCanvasW, kCanvasH);
    auto bone = [&](Vec2 a, Vec2 b, float width) {
        for (int pass = 0; pass < 2; ++pass) {
            c.SetColor(pass == 0 ? pal::kInk : kBone);
            c.MoveTo(a);
            c.LineTo(b);
            c.Stroke(pass == 0 ? width + 5 : width);
        }
    };
    // Only the joint and the end get knobs; the root is left bare.
    auto limb = [&](const Limb& l, float width) {
        bone(l.root, l.joint, width);
        bone(l.joint, l.end, width);
        Dot(c, l.joint, width * 0.7f, kBone);
        Dot(c, l.end, width * 0.8f, kBone);
    };
    limb(MakeLimb(f.hip + Vec2{-6, 0}, p.backThigh, p.backKnee, kThigh, kShin), 6);
    limb(MakeLimb(f.shoulder + Vec2{-6, 4}, p.backArm, p.backElbow, kUpperArm, kForearm), 5);
    bone(f.hip, f.neck, 6);        // spine
    for (int i = 0; i < 4; ++i) {  // ribs
        // The ribs sit at 0.45, 0.61, 0.77 and 0.93 of the way from hip to shoulder, and their
        // horizontal radius shrinks from 17 to 14.
        const Vec2 at = f.hip + (f.shoulder - f.hip) * (0.45f + 0.16f * i);
        c.SetColor(pal::kInk);
        c.Ellipse(at, 17 - i, 4.5f);
        c.Stroke(6);
        c.SetColor(kBone);
        c.Ellipse(at, 17 - i, 4.5f);
        c.Stroke(3);
    }
    c.Ellipse(f.hip + Vec2{0, 2}, 16, 8);  // pelvis
    FillAndOutline(c, kBone, 3.5f);
    limb(MakeLimb(f.hip + Vec2{6, 0}, p.frontThigh, p.frontKnee, kThigh, kShin), 6);
    limb(MakeLimb(f.shoulder + Vec2{6, 4}, p.frontArm, p.frontElbow, kUpperArm, kForearm), 5);
    // Skull with its sockets and teeth.
    c.Circle(f.head, kHeadRadius);
    FillAndOutline(c, kBone, 4);
    c.RoundedRect(f.head.x - 6, f.head.y + 10, 22, 14, 4);
    FillAndOutline(c, kBoneShade, 3);
    c.SetColor(pal::kInk);
    c.Circle(f.head + Vec2{10, -2}, 5.5f);
    c.Fill();
    c.Circle(f.head + Vec2{-3, -2}, 4.5f);
    c.Fill();
    for (int i = 0; i < 3; ++i) {
        c.MoveTo(f.head + Vec2{-1.0f + 6 * i, 12});
        c.LineTo(f.head + Vec2{-1.0f + 6 * i, 22});
        c.Stroke(1.8f);
    }
    return c.ToSprite("archer-skeleton", kArcherPixelsPerUnit);
}

}  // namespace game::art::parts

namespace game::art {

namespace {

// The front hand of a pose, from the sprite's pivot in world units.
eng::Vec2 FrontHand(parts::ArcherPose pose) {
    using namespace parts;
    const Pose p = PoseOf(pose);
    const Frame f = FrameOf(p);
    // The shoulder offset and arm lengths must match frontArm in Archer, or the returned point
    // drifts off the drawn hand.
    const Vec2 hand =
        MakeLimb(f.shoulder + Vec2{6, 4}, p.frontArm, p.frontElbow, kUpperArm, kForearm).end;
    // Moves the origin to the canvas centre and flips y upward. The sword pose's hand, at about
    // (195, 126), becomes (0.44, 0.14).
    return {(hand.x - kCanvasW / 2.0f) / kArcherPixelsPerUnit,
            (kCanvasH / 2.0f - hand.y) / kArcherPixelsPerUnit};
}

}  // namespace

// Taken from the Jump pose, not Hook, so changing that pose's lean or front arm moves this point
// too; it is now about (0.16, 0.48).
eng::Vec2 ArcherThrowingHand() {
    return FrontHand(parts::ArcherPose::Jump);
}

eng::Vec2 ArcherSwordHand() {
    return FrontHand(parts::ArcherPose::SwordAttack);
}

}  // namespace game::art
