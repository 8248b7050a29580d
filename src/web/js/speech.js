// The page's speech: the browser's own Japanese voice where it has one, else espeak-ng in a worker
// (espeak-worker.js) played through the page's audio (sound.js, loaded first).
(function () {
  'use strict';

  const synth = globalThis.speechSynthesis;
  const Utterance = globalThis.SpeechSynthesisUtterance;
  const here = (globalThis.document && document.currentScript && document.currentScript.src) || globalThis.location.href;
  const workerUrl = new URL('espeak-worker.js', here).href;

  // How long a voice may take to start before espeak speaks instead, and how long the game waits
  // beyond a speech's length for its end, so a voice that stalls cannot hold the game for ever.
  const kVoiceStartMs = 3000;
  const kMarginMs = 500;
  // Browsers list their voices a moment after the page loads (Chrome fires voiceschanged); a
  // browser that has none may never say so.
  const kVoiceListMs = 1500;

  const recent = [];
  function remember(entry) {
    recent.push(entry);
    if (recent.length > 4) recent.shift();
    return entry;
  }

  // --- The browser's voice ---------------------------------------------------------------
  let voicesListed = null;

  function listVoices() {
    if (voicesListed) return voicesListed;
    voicesListed = new Promise((done) => {
      if (!synth || !Utterance) return done();
      if (synth.getVoices().length > 0) return done();
      const timer = setTimeout(done, kVoiceListMs);
      synth.addEventListener('voiceschanged', () => {
        clearTimeout(timer);
        done();
      }, { once: true });
    });
    return voicesListed;
  }

  // A Japanese voice of the device's own first: it needs no network and keeps the proverb on
  // the device; one that speaks through a server only when there is no other.
  function japaneseVoice() {
    if (!synth) return null;
    const japanese = synth.getVoices().filter((v) => /^ja([-_]|$)/i.test(v.lang));
    return japanese.find((v) => v.localService) || japanese[0] || null;
  }

  // Speaking needs the player's first touch of the page, as the audio does.
  function maySpeak() {
    const activation = navigator.userActivation;
    return activation ? activation.hasBeenActive : globalThis.numabeAudio.unlockedAt() !== null;
  }

  let utterance = null; // kept referenced: Chrome drops the events of a collected utterance

  // Resolves true when the voice spoke, false when it never started (espeak speaks then).
  function speakWithVoice(voice, request, entry) {
    return new Promise((done) => {
      const u = new Utterance(request.voiceText);
      u.voice = voice;
      u.lang = voice.lang;
      u.rate = request.voiceRate;
      let started = false;
      let finished = false;
      const finish = (spoke) => {
        if (finished) return;
        finished = true;
        clearTimeout(startTimer);
        clearTimeout(endTimer);
        if (utterance === u) utterance = null;
        entry.ended = performance.now();
        done(spoke);
      };
      u.onstart = () => {
        started = true;
        entry.heard = true;
      };
      u.onend = () => finish(true);
      u.onerror = () => {
        if (!started) synth.cancel();
        finish(started);
      };
      const startTimer = setTimeout(() => {
        if (started) return;
        synth.cancel();
        finish(false);
      }, kVoiceStartMs);
      // A generous bound for a slow voice: half a second a mora at its rate.
      const endTimer = setTimeout(() => {
        synth.cancel();
        finish(true);
      }, kVoiceStartMs + (request.morae * 500) / Math.max(request.voiceRate, 0.1) + kMarginMs);
      utterance = u;
      synth.cancel();
      synth.speak(u);
    });
  }

  // --- espeak-ng ---------------------------------------------------------------------------
  let worker = null; // undefined once it has failed
  let nextId = 1;
  const asked = new Map(); // id -> its resolve

  function espeak() {
    if (worker === null) {
      try {
        worker = new Worker(workerUrl);
        worker.onmessage = (e) => {
          const answer = asked.get(e.data.id);
          asked.delete(e.data.id);
          if (answer) answer(e.data.error ? null : e.data);
        };
        worker.onerror = () => {
          worker = undefined;
          for (const answer of asked.values()) answer(null);
          asked.clear();
        };
      } catch (e) {
        worker = undefined;
      }
    }
    return worker || null;
  }

  // The samples, their rate and the marks of the SSML, or null when espeak cannot speak.
  function synthesize(ssml, rate) {
    const w = espeak();
    if (!w) return Promise.resolve(null);
    return new Promise((done) => {
      const id = nextId++;
      asked.set(id, done);
      w.postMessage({ id, ssml, rate });
    });
  }

  let source = null;

  function stopSource() {
    if (source) {
      try {
        source.stop();
      } catch (e) {}
      source = null;
    }
  }

  async function speakWithEspeak(request, entry) {
    const speech = await synthesize(request.ssml, request.espeakRate);
    const context = globalThis.numabeAudio.context();
    if (!speech || !context || speech.samples.length === 0) return;
    entry.samples = speech.samples;
    entry.sampleRate = speech.sampleRate;
    entry.marks = speech.marks;
    const buffer = context.createBuffer(1, speech.samples.length, speech.sampleRate);
    const channel = buffer.getChannelData(0);
    for (let i = 0; i < speech.samples.length; i++) channel[i] = speech.samples[i] / 32768;
    const readyAt = performance.now();
    entry.readyAt = readyAt;
    await new Promise((done) => {
      let finished = false;
      const finish = () => {
        if (finished) return;
        finished = true;
        clearTimeout(timer);
        globalThis.numabeAudio.forget('speech');
        stopSource();
        entry.ended = performance.now();
        done();
      };
      // The game waits as long as the speech lasts, heard or not (the audio may still be locked).
      const timer = setTimeout(finish, buffer.duration * 1000 + kMarginMs);
      globalThis.numabeAudio.whenRunning('speech', () => {
        if (finished) return;
        stopSource();
        const started = globalThis.numabeAudio.startInTime(buffer, readyAt, finish);
        if (!started) return finish();
        source = started.source;
        entry.heard = true;
        entry.offset = started.offset;
      });
    });
  }

  // --- The service -------------------------------------------------------------------------
  function prepare() {
    listVoices();
    espeak();
  }

  // request: notation, voiceText, voiceRate, ssml, espeakRate, morae. Resolves when it has ended.
  async function speak(request) {
    await listVoices();
    const voice = japaneseVoice();
    if (voice && maySpeak()) {
      const entry = remember({ notation: request.notation, engine: 'voice', voice: voice.name, text: request.voiceText,
        heard: false, ended: null });
      if (await speakWithVoice(voice, request, entry)) return;
    }
    const entry = remember({ notation: request.notation, engine: 'espeak', ssml: request.ssml, rate: request.espeakRate,
      heard: false, offset: null, ended: null });
    await speakWithEspeak(request, entry);
  }

  function release() {
    if (synth) synth.cancel();
    stopSource();
  }

  // recent: the last speeches, which engine spoke them, and espeak's samples and marks, for the
  // page's tests and a developer's console.
  globalThis.numabeSpeech = { prepare, speak, release, recent };
})();
