// Node has no Web Audio: this silent stand-in lets SDL's emscripten audio backend open under the
// smoke test, and lets the test pull one buffer through it (pull() returns the loudest sample).
// In a browser it does nothing.
if (typeof AudioContext === 'undefined' && typeof process === 'object' && process.versions &&
    process.versions.node) {
  globalThis.AudioContext = class {
    constructor() {
      this.sampleRate = 44100;
      this.destination = {};
      this.currentTime = 0;
      this.state = 'running';
    }
    createScriptProcessor(size, inputs, outputs) {
      const node = {
        standIn: true,
        onaudioprocess: null,
        connect() {},
        disconnect() {},
        pull() {
          const channels = [];
          for (let c = 0; c < outputs; ++c) channels.push(new Float32Array(size));
          node.onaudioprocess({
            outputBuffer: { numberOfChannels: outputs, getChannelData: (c) => channels[c] },
          });
          let peak = 0;
          for (const data of channels) for (const v of data) peak = Math.max(peak, Math.abs(v));
          return peak;
        },
      };
      return node;
    }
    createBuffer(channels, length, rate) {
      const data = [];
      for (let c = 0; c < channels; ++c) data.push(new Float32Array(length));
      return { numberOfChannels: channels, length, sampleRate: rate, getChannelData: (c) => data[c] };
    }
    resume() { return Promise.resolve(); }
    suspend() { return Promise.resolve(); }
    close() { return Promise.resolve(); }
  };
  // SDL asks navigator whether a microphone could be had (node 20 has no navigator), and resumes
  // a suspended context on the first key or click, which it listens for on document.
  if (typeof navigator === 'undefined') globalThis.navigator = {};
  if (typeof document === 'undefined') {
    globalThis.document = {
      addEventListener() {},
      removeEventListener() {},
      getElementById() { return null; },
    };
  }
}
