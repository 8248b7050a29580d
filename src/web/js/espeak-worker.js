// The speech worker: espeak-ng (espeak-ng.js and its .wasm, beside this file) turns SSML into
// samples here, away from the page's thread.
'use strict';
importScripts('espeak-ng.js');

const ready = createEspeak().then((module) => {
  const sampleRate = module._numabe_espeak_init();
  if (!sampleRate) throw new Error('espeak-ng has no Japanese voice');
  return { module, sampleRate };
});

// { id, ssml, rate } -> { id, samples (Int16Array), sampleRate, marks: [{ name, sample }] }, or
// { id, error } when espeak cannot speak.
onmessage = async (event) => {
  const { id, ssml, rate } = event.data;
  try {
    const { module, sampleRate } = await ready;
    const size = module.lengthBytesUTF8(ssml) + 1;
    const text = module._malloc(size);
    let count;
    try {
      module.stringToUTF8(ssml, text, size);
      count = module._numabe_espeak_synth(text, rate);
    } finally {
      module._free(text);
    }
    const at = module._numabe_espeak_samples();
    const samples = new Int16Array(module.HEAP16.buffer, at, count).slice();
    const marks = [];
    for (let i = 0; i < module._numabe_espeak_mark_count(); i++) {
      marks.push({ name: module.UTF8ToString(module._numabe_espeak_mark_name(i)), sample: module._numabe_espeak_mark_sample(i) });
    }
    postMessage({ id, samples, sampleRate, marks }, [samples.buffer]);
  } catch (error) {
    postMessage({ id, error: String(error) });
  }
};
