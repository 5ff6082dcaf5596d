/* Proves the web prefix: SDL2 with WebGL, SDL2_image (PNG from the data file, SVG from memory),
 * SDL2_ttf, SDL2_mixer (a WAV made in memory) and the page shell's hooks. Each touch turns the
 * background to the next colour and adds a square; the state is published as window.__smoke. */
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <stdint.h>
#include <string.h>

static const char kBadgeSvg[] =
    "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
    "<circle cx='32' cy='36' r='24' fill='#d7282f'/>"
    "<rect x='30' y='4' width='5' height='14' fill='#6b4423'/></svg>";

enum { kToneRate = 22050, kToneSamples = kToneRate / 8 };

struct Smoke {
    SDL_Window* window;
    SDL_Renderer* renderer;
    SDL_Texture* icon;
    SDL_Texture* badge;
    Mix_Chunk* tone;
    int audio_open;
    int ttf_ready;
    int taps;
    int clicks;
    int escapes;
    int frames;
    uint8_t wav[44 + kToneSamples * 2];
};

static struct Smoke smoke;

static void put_u32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = (uint8_t)(value >> (8 * i));
}

static void put_u16(uint8_t* at, uint16_t value) {
    at[0] = (uint8_t)value;
    at[1] = (uint8_t)(value >> 8);
}

/* A short mono 16-bit square wave as a complete WAV file, so the WAV decoder is exercised. */
static Mix_Chunk* make_tone(uint8_t* wav) {
    const uint32_t data_bytes = kToneSamples * 2;
    memcpy(wav, "RIFF", 4);
    put_u32(wav + 4, 36 + data_bytes);
    memcpy(wav + 8, "WAVEfmt ", 8);
    put_u32(wav + 16, 16);
    put_u16(wav + 20, 1);
    put_u16(wav + 22, 1);
    put_u32(wav + 24, kToneRate);
    put_u32(wav + 28, kToneRate * 2);
    put_u16(wav + 32, 2);
    put_u16(wav + 34, 16);
    memcpy(wav + 36, "data", 4);
    put_u32(wav + 40, data_bytes);
    for (int i = 0; i < kToneSamples; ++i) {
        put_u16(wav + 44 + 2 * i, (uint16_t)(((i / 25) % 2) ? 6000 : -6000));
    }
    return Mix_LoadWAV_RW(SDL_RWFromConstMem(wav, 44 + data_bytes), 1);
}

static SDL_Texture* texture_from(SDL_Surface* surface) {
    if (!surface) return NULL;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(smoke.renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

static void publish_state(void) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(smoke.renderer, &width, &height);
    /* Parentheses keep the object's commas from splitting the macro's arguments. */
    EM_ASM((window.__smoke = {
               taps : $0,
               clicks : $1,
               escapes : $2,
               frames : $3,
               png : !!$4,
               svg : !!$5,
               wav : !!$6,
               audio : !!$7,
               ttf : !!$8,
               outputWidth : $9,
               outputHeight : $10
           }),
           smoke.taps, smoke.clicks, smoke.escapes, smoke.frames, smoke.icon != NULL,
           smoke.badge != NULL, smoke.tone != NULL, smoke.audio_open, smoke.ttf_ready, width,
           height);
}

static void handle_events(void) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_FINGERDOWN:
                ++smoke.taps;
                if (smoke.tone) Mix_PlayChannel(-1, smoke.tone, 0);
                break;
            case SDL_MOUSEBUTTONDOWN:
                /* Touches also arrive as mouse events: count only real mice. */
                if (event.button.which != SDL_TOUCH_MOUSEID) ++smoke.clicks;
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_ESCAPE) ++smoke.escapes;
                break;
            default:
                break;
        }
    }
}

static void draw(void) {
    static const SDL_Color kBackgrounds[] = {
        {47, 93, 52, 255}, {40, 70, 120, 255}, {120, 60, 30, 255}, {90, 40, 110, 255}};
    const SDL_Color bg = kBackgrounds[smoke.taps % 4];
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(smoke.renderer, &width, &height);
    SDL_SetRenderDrawColor(smoke.renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(smoke.renderer);

    const int side = (width < height ? width : height) / 2;
    SDL_Rect icon = {(width - side) / 2, height / 4, side, side};
    if (smoke.icon) SDL_RenderCopy(smoke.renderer, smoke.icon, NULL, &icon);
    SDL_Rect badge = {icon.x + side - side / 4, icon.y, side / 4, side / 4};
    if (smoke.badge) SDL_RenderCopy(smoke.renderer, smoke.badge, NULL, &badge);

    const int square = side / 8;
    SDL_SetRenderDrawColor(smoke.renderer, 244, 197, 66, 255);
    for (int i = 0; i < smoke.taps && i < 8; ++i) {
        SDL_Rect mark = {icon.x + i * square, icon.y + side + square, square * 3 / 4,
                         square * 3 / 4};
        SDL_RenderFillRect(smoke.renderer, &mark);
    }
    SDL_RenderPresent(smoke.renderer);
}

static void run_one_frame(void) {
    handle_events();
    draw();
    if (smoke.frames++ == 0) {
        /* The page shell defines the hook; a bare page has none. */
        EM_ASM({
            if (window.webFirstFrameDrawn) window.webFirstFrameDrawn();
        });
    }
    publish_state();
}

int main(void) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
        SDL_Log("smoke: SDL_Init failed: %s", SDL_GetError());
        return 1;
    }
    double css_width = 0, css_height = 0;
    emscripten_get_element_css_size("#canvas", &css_width, &css_height);
    smoke.window = SDL_CreateWindow("smoke", 0, 0, (int)css_width, (int)css_height,
                                    SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    smoke.renderer =
        smoke.window ? SDL_CreateRenderer(smoke.window, -1, SDL_RENDERER_ACCELERATED) : NULL;
    if (!smoke.renderer) {
        SDL_Log("smoke: no window or renderer: %s", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    smoke.icon = texture_from(IMG_Load("/smoke/icon.png"));
    smoke.badge = texture_from(IMG_LoadSVG_RW(SDL_RWFromConstMem(kBadgeSvg, sizeof kBadgeSvg - 1)));
    smoke.ttf_ready = TTF_Init() == 0;
    smoke.audio_open = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    if (smoke.audio_open) smoke.tone = make_tone(smoke.wav);
    SDL_Log("smoke: png=%d svg=%d ttf=%d audio=%d wav=%d", smoke.icon != NULL, smoke.badge != NULL,
            smoke.ttf_ready, smoke.audio_open, smoke.tone != NULL);
    emscripten_set_main_loop(run_one_frame, 0, 1);
    return 0;
}
