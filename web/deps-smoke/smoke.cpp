// Links every C library of the browser build and calls each the way the game does, so that a
// dependency which fails to build, link or run as WebAssembly shows up here, not in the game.
// Built and run by `scripts/web-deps --smoke`, under node and, through index.html, in headless
// Chromium. Under node the window and renderer are skipped (there is no canvas) and node-audio.js
// stands in for Web Audio.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <box2d/box2d.h>
#include <cairo-ft.h>
#include <cairo.h>
#include <emscripten.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <openssl/evp.h>
#include <png.h>
#include <zlib.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Opened by both Cairo() and Ttf(), so a font missing from the packed files fails in two places.
constexpr const char* kFont = "/fonts/DejaVuSans.ttf";
int failures = 0;

// A failure is counted and the run goes on, so one run reports every broken library, not just the
// first.
void Check(bool ok, const std::string& what) {
    std::printf("smoke: %s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    if (!ok)
        ++failures;
}

// For calls that explain a failure through SDL_GetError (which Mix_GetError and TTF_GetError are).
void CheckSdl(bool ok, const std::string& what) {
    // The error text is read only on failure: after a success it may still hold the message of an
    // earlier call.
    Check(ok, ok ? what : what + ": " + SDL_GetError());
}

bool InBrowser() {
    // Node defines neither object, so the script gives false there, which arrives as 0.
    return EM_ASM_INT({ return typeof window == 'object' && typeof document == 'object'; });
}

std::string Hex(const unsigned char* p, size_t n) {
    std::string s;
    // Two digits and the terminating zero that snprintf writes; 0x0a becomes "0a".
    char b[3];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(b, sizeof b, "%02x", p[i]);
        s += b;
    }
    return s;
}

// Cairo must be flushed before its memory is read directly. The stride is in bytes and may be
// larger than the width times 4, so rows are found by it. A pixel is one 32-bit number, with alpha
// in the top byte, then red, green and blue.
uint32_t PixelAt(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    return *reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(s) + x * 4);
}

// A new image surface is all zero, so any pixel that is not 0 was drawn on, however faintly.
int InkedPixels(cairo_surface_t* s) {
    cairo_surface_flush(s);
    int n = 0;
    for (int y = 0; y < cairo_image_surface_get_height(s); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(s); ++x)
            n += PixelAt(s, x, y) != 0;
    return n;
}

void Video() {
    if (!InBrowser()) {
        std::printf("smoke: skip SDL window and renderer (no canvas under node)\n");
        return;
    }
    CheckSdl(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0, "SDL video");
    SDL_Window* window =
        SDL_CreateWindow("smoke", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 320, 200, 0);
    CheckSdl(window != nullptr, "SDL_CreateWindow");
    // Without a window no renderer is attempted, and the check below then fails too.
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    CheckSdl(renderer != nullptr, "SDL_CreateRenderer");
    if (renderer) {
        SDL_SetRenderDrawColor(renderer, 30, 60, 90, 255);
        SDL_RenderClear(renderer);
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STREAMING, 16, 16);
        Check(texture != nullptr, "SDL_CreateTexture");
        // Null for both rectangles stretches the whole 16 x 16 texture over the whole window.
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        // Taken down in reverse order: the texture belongs to the renderer, and the renderer to
        // the window.
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
    }
    if (window)
        SDL_DestroyWindow(window);
}

void Cairo() {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
    cairo_t* cr = cairo_create(surface);
    // A filled and stroked curve: the spline callbacks that web/patches/cairo fixes.
    cairo_move_to(cr, 8, 32);
    // Two curves make a closed oval from (8, 32) over (56, 32) and back. The control points at y 0
    // and 64 only pull it to y 8 and 56, so (32, 32) lies inside and (1, 1) outside.
    cairo_curve_to(cr, 8, 0, 56, 0, 56, 32);
    cairo_curve_to(cr, 56, 64, 8, 64, 8, 32);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 0.5, 0, 1);
    Check(cairo_in_fill(cr, 32, 32) && !cairo_in_fill(cr, 1, 1), "cairo_in_fill on a curve");
    // The preserving calls keep the path, so the same oval is filled, stroked and then stroked
    // with dashes; the plain cairo_stroke clears it.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    const double dashes[] = {4, 2};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 32, 32, 6, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0, 1, 0);
    cairo_fill(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 10, 0, 20, 10, 20, 20);
    // Flattening replaces the curve with straight lines. A move or a line takes 2 entries and a
    // curve 4, so the path left as it was would have 2 + 4 = 6; more than 8 means at least four
    // line segments.
    cairo_path_t* flat = cairo_copy_path_flat(cr);
    Check(flat->status == CAIRO_STATUS_SUCCESS && flat->num_data > 8, "cairo_copy_path_flat");
    cairo_path_destroy(flat);
    cairo_new_path(cr);
    // A cairo context keeps its first error, so one look at the status covers all the calls before
    // it.
    Check(cairo_status(cr) == CAIRO_STATUS_SUCCESS, "cairo fill, stroke, dash and arc");
    // The green disc is painted last and covers the centre: alpha ff, red 00, green ff, blue 00.
    // The PNG check further down relies on the same pixel.
    Check(PixelAt(surface, 32, 32) == 0xff00ff00u, "cairo pixel inside the arc");
    Check(PixelAt(surface, 1, 1) == 0, "cairo pixel outside the path");

    // cairo's built-in toy font, and the game's TTF through FreeType.
    cairo_surface_t* text = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 24);
    cairo_t* tc = cairo_create(text);
    cairo_select_font_face(tc, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(tc, 16);
    cairo_text_extents_t ext;
    cairo_text_extents(tc, "Gem", &ext);
    cairo_move_to(tc, 2, 18);
    // Draws the letters as outlines that are then filled, while the FreeType text below goes
    // through cairo_show_text.
    cairo_text_path(tc, "Gem");
    cairo_fill(tc);
    Check(cairo_status(tc) == CAIRO_STATUS_SUCCESS && ext.width > 10 && InkedPixels(text) > 20,
          "cairo toy text");
    cairo_destroy(tc);
    cairo_surface_destroy(text);

    FT_Library ft;
    FT_Face face;
    if (FT_Init_FreeType(&ft) == 0 && FT_New_Face(ft, kFont, 0, &face) == 0) {
        static const cairo_user_data_key_t key{};
        cairo_font_face_t* ff = cairo_ft_font_face_create_for_ft_face(face, 0);
        // Cairo may hold on to the font face after cairo_font_face_destroy, so the FT_Face is
        // handed over to it and released when cairo drops the font. The key is known by its
        // address, hence the static.
        cairo_font_face_set_user_data(ff, &key, face,
                                      [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); });
        text = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 24);
        tc = cairo_create(text);
        cairo_set_font_face(tc, ff);
        cairo_set_font_size(tc, 16);
        cairo_move_to(tc, 2, 18);
        cairo_show_text(tc, "Gem");
        Check(cairo_status(tc) == CAIRO_STATUS_SUCCESS && InkedPixels(text) > 20,
              "cairo FreeType text");
        cairo_destroy(tc);
        cairo_surface_destroy(text);
        cairo_font_face_destroy(ff);
    } else {
        Check(false, "FreeType opens the font");
    }

    // Ink extents run the analysis code's null surface (web/patches/cairo).
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* rc = cairo_create(rec);
    cairo_rectangle(rc, 10, 20, 30, 40);
    cairo_fill(rc);
    cairo_move_to(rc, 0, 0);
    cairo_line_to(rc, 5, 5);
    cairo_stroke(rc);
    cairo_paint_with_alpha(rc, 0.0);
    cairo_destroy(rc);
    double x0, y0, w, h;
    cairo_recording_surface_ink_extents(rec, &x0, &y0, &w, &h);
    Check(cairo_surface_status(rec) == CAIRO_STATUS_SUCCESS && w > 0 && h > 0,
          "cairo recording surface ink extents");
    cairo_surface_destroy(rec);

    // PNG out through cairo (libpng, zlib), and back in with libpng's simplified API, as the game
    // does with its screenshots.
    Check(cairo_surface_write_to_png(surface, "/tmp/smoke.png") == CAIRO_STATUS_SUCCESS,
          "cairo writes a PNG");
    png_image image{};
    // libpng refuses the image unless the version is set before the first call.
    image.version = PNG_IMAGE_VERSION;
    bool read = png_image_begin_read_from_file(&image, "/tmp/smoke.png") != 0;
    std::vector<unsigned char> pixels;
    if (read) {
        // Chosen between the two read calls: the header has given the size by now, and
        // PNG_IMAGE_SIZE depends on the format. For 64 x 64 in RGBA it is 16384 bytes.
        image.format = PNG_FORMAT_RGBA;
        pixels.resize(PNG_IMAGE_SIZE(image));
        read = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    }
    // The byte at (32 * 64 + 32) * 4 + 1 = 8321 is the green of the centre pixel, 255 from the
    // disc. `read` and the width are tested first, so pixels is not indexed after a failed read.
    Check(read && image.width == 64 && pixels[(32 * 64 + 32) * 4 + 1] == 255,
          "libpng reads it back");
    png_image_free(&image);

    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void Box2D() {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2BodyDef groundDef;
    groundDef.position.Set(0.0f, -10.0f);
    b2Body* ground = world.CreateBody(&groundDef);
    b2PolygonShape groundBox;
    // SetAsBox takes half sizes: a ground 10 up and down from its centre at y -10 has its top at y
    // 0. A body is static unless told otherwise, so the ground does not fall.
    groundBox.SetAsBox(50.0f, 10.0f);
    ground->CreateFixture(&groundBox, 0.0f);
    b2BodyDef bodyDef;
    bodyDef.type = b2_dynamicBody;
    bodyDef.position.Set(0.0f, 4.0f);
    b2Body* body = world.CreateBody(&bodyDef);
    b2PolygonShape box;
    // Half a height of 1, so the box at rest on the ground has its centre at y 1.
    box.SetAsBox(1.0f, 1.0f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 1.0f;
    fixture.friction = 0.3f;
    body->CreateFixture(&fixture);
    // 120 steps of 1/60 s are 2 s. The fall from y 4 to y 1 under a gravity of 10 takes about 0.8
    // s, which leaves the rest for settling.
    for (int i = 0; i < 120; ++i)
        world.Step(1.0f / 60.0f, 6, 2);
    float y = body->GetPosition().y;
    Check(y > 0.9f && y < 1.1f,
          "Box2D body falls and rests on the ground (y=" + std::to_string(y) + ")");
}

void Ttf() {
    CheckSdl(TTF_Init() == 0, "TTF_Init");
    TTF_Font* font = TTF_OpenFont(kFont, 18);
    CheckSdl(font != nullptr, "TTF_OpenFont from the packed file");
    if (!font)
        return;
    int w = 0, h = 0;
    // Measuring and rendering must agree on the width of the same text.
    TTF_SizeUTF8(font, "Quillmoor", &w, &h);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, "Quillmoor", SDL_Color{255, 255, 255, 255});
    Check(s != nullptr && s->w == w && h > 10 && TTF_FontLineSkip(font) > 0,
          "TTF_RenderUTF8_Blended");
    if (s)
        SDL_FreeSurface(s);
    TTF_CloseFont(font);
    TTF_Quit();
}

// Pulls one buffer through node-audio.js's stand-in ScriptProcessorNode, as a browser would, and
// returns the loudest sample; -1 when Web Audio is real (the browser plays it).
double PullAudio() {
    return EM_ASM_DOUBLE({
        var node =
            Module['SDL2'] && Module['SDL2'].audio && Module['SDL2'].audio.scriptProcessorNode;
        if (!node || !node.standIn)
            return -1;
        return node.pull();
    });
}

void Audio() {
    CheckSdl(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0, "SDL audio");
    bool open = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    CheckSdl(open, "Mix_OpenAudio");
    if (!open)
        return;
    // A synthesised tone, as the game makes its sounds.
    std::vector<int16_t> tone(44100 / 4 * 2);
    for (size_t i = 0; i < tone.size() / 2; ++i)
        tone[2 * i] = tone[2 * i + 1] = int16_t(12000 * std::sin(2 * M_PI * 440 * i / 44100.0));
    // The chunk points into `tone` without copying it, so the vector must neither be resized nor
    // go away while the chunk is in use.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(tone.data()),
                                         Uint32(tone.size() * sizeof(int16_t)));
    Check(chunk != nullptr, "Mix_QuickLoad_RAW");
    // Channel -1 picks the first free one, and 0 loops plays the sound once.
    int channel = chunk ? Mix_PlayChannel(-1, chunk, 0) : -1;
    Check(channel >= 0 && Mix_Playing(channel), "Mix_PlayChannel");
    // Has to come while the tone is playing, before the channels are halted. A result of -1 skips
    // the check.
    double peak = PullAudio();
    if (peak >= 0)
        Check(peak > 0.1, "mixer output reaches Web Audio (peak " + std::to_string(peak) + ")");

    // The same tone as an in-memory WAV file.
    std::vector<unsigned char> wav(44);
    // WAV numbers are little-endian, and so is WebAssembly, so the bytes can be copied as they
    // are.
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&wav[at], &v, 4); };
    auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&wav[at], &v, 2); };
    uint32_t bytes = uint32_t(tone.size() * 2);
    std::memcpy(&wav[0], "RIFF", 4);
    // This size leaves out the first 8 bytes of the file: the other 36 of the header plus the
    // samples, 36 + 44100 = 44136.
    put32(4, 36 + bytes);
    std::memcpy(&wav[8], "WAVEfmt ", 8);
    // A format block of 16 bytes: PCM, 2 channels, 44100 frames a second, 176400 bytes a second, 4
    // bytes a frame, 16 bits a sample. These must agree with each other and with `tone`.
    put32(16, 16);
    put16(20, 1);
    put16(22, 2);
    put32(24, 44100);
    put32(28, 44100 * 4);
    put16(32, 4);
    put16(34, 16);
    std::memcpy(&wav[36], "data", 4);
    put32(40, bytes);
    wav.insert(wav.end(), reinterpret_cast<unsigned char*>(tone.data()),
               reinterpret_cast<unsigned char*>(tone.data()) + bytes);
    // Taken only after the insert, which may move the vector's memory. The final 1 lets the mixer
    // close the SDL_RWops itself.
    Mix_Chunk* loaded = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
    CheckSdl(loaded != nullptr, "Mix_LoadWAV_RW from memory");

    // Playback stops before the chunks are freed, and the chunks are freed before the device
    // closes.
    Mix_HaltChannel(-1);
    if (loaded)
        Mix_FreeChunk(loaded);
    if (chunk)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
}

void Crypto() {
    // FIPS-197 appendix C.3.
    unsigned char key[32], plain[16], out[32], back[32];
    for (int i = 0; i < 32; ++i)
        key[i] = static_cast<unsigned char>(i);
    for (int i = 0; i < 16; ++i)
        plain[i] = static_cast<unsigned char>(i * 0x11);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int n = 0, m = 0;
    EVP_EncryptInit_ex(ctx, EVP_aes_256_ecb(), nullptr, key, nullptr);
    // With padding on, a full block of 16 bytes would gain a second one, and n + m would be 32. It
    // is set again after the decrypting init, which starts the context anew.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    EVP_EncryptUpdate(ctx, out, &n, plain, 16);
    // Final writes behind what Update produced, and the two lengths together give the total.
    EVP_EncryptFinal_ex(ctx, out + n, &m);
    Check(n + m == 16 && Hex(out, 16) == "8ea2b7ca516745bfeafc49904b496089",
          "AES-256-ECB encrypts");
    EVP_DecryptInit_ex(ctx, EVP_aes_256_ecb(), nullptr, key, nullptr);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    EVP_DecryptUpdate(ctx, back, &n, out, 16);
    EVP_DecryptFinal_ex(ctx, back + n, &m);
    Check(n + m == 16 && std::memcmp(back, plain, 16) == 0, "AES-256-ECB decrypts");
    EVP_CIPHER_CTX_free(ctx);

    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest("abc", 3, digest, &len, EVP_sha256(), nullptr);
    Check(Hex(digest, len) == "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
          "SHA-256");

    unsigned char b64[64], raw[64];
    // 9 bytes are three whole groups of 3, so they encode to 12 characters without "=" padding.
    int enc = EVP_EncodeBlock(b64, reinterpret_cast<const unsigned char*>("Quillmoor"), 9);
    int dec = EVP_DecodeBlock(raw, b64, enc);
    // EVP_DecodeBlock returns -1 on bad input, so its length is tested before the bytes are
    // compared.
    Check(std::string(reinterpret_cast<char*>(b64), enc) == "UXVpbGxtb29y" && dec >= 9 &&
              std::memcmp(raw, "Quillmoor", 9) == 0,
          "Base64 encode and decode");
}

void JsonAndZlib() {
    auto j = nlohmann::json::parse(R"({"gems": 3, "name": "moor"})");
    // dump() writes the keys in sorted order and without spaces, so the text is predictable though
    // the input was spaced.
    Check(j["gems"] == 3 && j.dump() == R"({"gems":3,"name":"moor"})", "nlohmann::json");
    // Emscripten catches C++ exceptions only when built with support for them; without it this
    // throw would end the program.
    bool caught = false;
    try {
        (void)nlohmann::json::parse("{broken");
    } catch (const nlohmann::json::parse_error&) {
        caught = true;
    }
    Check(caught, "C++ exceptions are caught");

    std::string text(1000, 'q');
    // compressBound gives the most that compress can need, so the buffer cannot turn out too
    // small.
    std::vector<Bytef> packed(compressBound(uLong(text.size())));
    // Both lengths go in as the room available and come back as the bytes written.
    uLongf packedLen = uLongf(packed.size());
    std::vector<Bytef> unpacked(text.size());
    uLongf unpackedLen = uLongf(unpacked.size());
    bool ok = compress(packed.data(), &packedLen, reinterpret_cast<const Bytef*>(text.data()),
                       uLong(text.size())) == Z_OK &&
              uncompress(unpacked.data(), &unpackedLen, packed.data(), packedLen) == Z_OK &&
              unpackedLen == text.size() &&
              std::memcmp(unpacked.data(), text.data(), text.size()) == 0;
    // 1000 equal bytes must shrink below 100, which data merely stored would not.
    Check(ok && packedLen < 100, "zlib round trip");
}

}  // namespace

int main() {
    // Video and audio are left out here and started by their own functions, so that the run under
    // node does not need a canvas.
    CheckSdl(SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) == 0, "SDL_Init");
    Video();
    Cairo();
    Box2D();
    Ttf();
    Audio();
    Crypto();
    JsonAndZlib();
    SDL_Quit();
    std::printf(failures == 0 ? "smoke: ok\n" : "smoke: %d failed\n", failures);
    // The exit status tells the calling script whether any check failed.
    return failures == 0 ? 0 : 1;
}
