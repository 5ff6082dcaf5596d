// The game's own frames as the page runs them, for the benches: an init script that times every
// requestAnimationFrame callback (Emscripten's main loop runs in one) and counts, per frame, the
// WebGL draw calls and the bytes of texture pixels uploaded in it; after each frame it notes the
// level's state ("play" of app/web_query.h) and the harness's current mark.
//   window.__frames  [{at, ms, draws, bytes, mark, play}] (at: the callback's start)
//   window.__mark    set by the harness: the phase the frames that follow belong to

export const FRAME_TIMING = () => {
  window.__frames = [];
  window.__mark = 'start-up';
  let draws = 0;
  let bytes = 0;
  // Bytes a pixel of FORMAT takes (unsigned bytes: all the game uploads).
  const pixelBytes = (format) => ({0x1906: 1, 0x1909: 1, 0x190A: 2, 0x1907: 3}[format] ?? 4);
  const uploaded = (name, a) => {
    if (name === 'texImage2D') {
      // (target, level, internal, width, height, border, format, type, pixels[, offset]); no
      // pixels only makes room
      if (a.length >= 8) return a[8] === null || a[8] === undefined ? 0 : a[3] * a[4] * pixelBytes(a[6]);
      const source = a[5];  // (target, level, internal, format, type, source)
      return (source?.width ?? 0) * (source?.height ?? 0) * pixelBytes(a[3]);
    }
    // (target, level, x, y, width, height, format, type, pixels[, offset])
    if (a.length >= 8) return a[4] * a[5] * pixelBytes(a[6]);
    const source = a[6];  // (target, level, x, y, format, type, source)
    return (source?.width ?? 0) * (source?.height ?? 0) * pixelBytes(a[4]);
  };
  for (const proto of [window.WebGLRenderingContext?.prototype, window.WebGL2RenderingContext?.prototype]) {
    if (!proto) continue;
    for (const name of ['texImage2D', 'texSubImage2D']) {
      const call = proto[name];
      proto[name] = function (...a) {
        bytes += uploaded(name, a);
        return call.apply(this, a);
      };
    }
    for (const name of ['drawArrays', 'drawElements']) {
      const call = proto[name];
      proto[name] = function (...a) {
        draws += 1;
        return call.apply(this, a);
      };
    }
  }
  const play = () => {
    if (typeof Module === 'undefined' || typeof Module.ccall !== 'function') return null;
    try {
      return JSON.parse(Module.ccall('web_query', 'string', ['string'], ['play']));
    } catch {
      return null;
    }
  };
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf((stamp) => {
    draws = 0;
    bytes = 0;
    const at = performance.now();
    callback(stamp);
    const ms = performance.now() - at;
    window.__frames.push({at, ms, draws, bytes, mark: window.__mark, play: play()});
  });
};

const sorted = (values) => [...values].sort((a, b) => a - b);
export const median = (values) => {
  if (values.length === 0) return NaN;
  const s = sorted(values);
  const mid = s.length >> 1;
  return s.length % 2 ? s[mid] : (s[mid - 1] + s[mid]) / 2;
};
export const percentile = (values, p) => {
  if (values.length === 0) return NaN;
  const s = sorted(values);
  return s[Math.min(s.length - 1, Math.ceil((p / 100) * s.length) - 1)];
};

// The figures of one phase's frames: all of them, the drawn ones (a draw call) and the undrawn.
export function frameFigures(frames) {
  const ms = frames.map((f) => f.ms);
  const drawn = frames.filter((f) => f.draws > 0).map((f) => f.ms);
  const undrawn = frames.filter((f) => f.draws === 0).map((f) => f.ms);
  const bytes = frames.map((f) => f.bytes);
  return {
    frames: frames.length,
    median: median(ms),
    p95: percentile(ms, 95),
    worst: ms.length ? Math.max(...ms) : NaN,
    drawn: drawn.length,
    drawnMedian: median(drawn),
    undrawn: undrawn.length,
    undrawnMedian: median(undrawn),
    mostBytes: bytes.length ? Math.max(...bytes) : 0,
    bytes: bytes.reduce((a, b) => a + b, 0),
  };
}
