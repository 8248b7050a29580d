// The page's sound: one Web Audio context, unlocked by the player's first tap, click or key, and
// the game's sound effects played on it.
(function () {
  'use strict';

  // Browsers keep a page's audio suspended until the player has touched the page. Every tap,
  // click or key resumes it if it is not running (a tablet may suspend it again, e.g. for a call).
  const audio = (function () {
    const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    let context = null;
    let unlockedAt = null; // performance.now() when the audio first ran
    const waiting = new Map(); // what starts once the context runs, one per player (effect, speech)

    // A running context keeps the device's audio going even in silence, which costs a few per cent
    // of a core (and a tablet's battery) while the game waits: after a while with nothing playing
    // it is suspended, and resumed for the next sound.
    const kRestAfterMs = 3000;
    let sounding = 0; // sources started and not ended
    let restTimer = null;
    let resting = false; // suspended by us, not by the browser
    let waking = false;
    let heardFrom = 0; // lateness counts from here at the earliest: a wake from rest skips nothing
    function busy() {
      if (restTimer !== null) clearTimeout(restTimer);
      restTimer = null;
    }
    function quiet() {
      busy();
      if (sounding > 0) return;
      restTimer = setTimeout(function () {
        restTimer = null;
        if (sounding > 0 || waiting.size > 0 || !running()) return;
        resting = true;
        context.suspend().catch(function () {});
      }, kRestAfterMs);
    }
    function wakeFromRest() {
      if (!resting || !context) return;
      resting = false;
      waking = true;
      context.resume().then(startWaiting, function () {});
    }

    function get() {
      if (context === null && Context) {
        try {
          context = new Context();
          context.onstatechange = startWaiting;
        } catch (e) {
          context = undefined; // no audio in this browser: every sound is silent
        }
      }
      return context || null;
    }

    function running() {
      return !!context && context.state === 'running';
    }

    function startWaiting() {
      if (!running()) return;
      resting = false;
      // What waited for the wake starts from its beginning.
      if (waking) heardFrom = Infinity;
      if (unlockedAt === null) unlockedAt = performance.now();
      const starts = [...waiting.values()];
      waiting.clear();
      for (const start of starts) start();
      if (waking) heardFrom = performance.now();
      waking = false;
      quiet();
    }

    function onGesture() {
      const c = get();
      if (!c) return;
      if (c.state === 'running') startWaiting();
      else c.resume().then(startWaiting, () => {});
    }
    for (const type of ['pointerdown', 'touchend', 'mousedown', 'click', 'keydown']) {
      globalThis.addEventListener(type, onGesture, { capture: true, passive: true });
    }

    // Calls start now when the context runs, else once it does; a later call for the same player
    // replaces one still waiting.
    function whenRunning(player, start) {
      busy();
      if (running()) {
        waiting.delete(player);
        start();
        quiet();
      } else {
        waiting.set(player, start);
        wakeFromRest();
      }
    }

    function forget(player) {
      waiting.delete(player);
    }

    // Plays buffer as if it had started at requestedAt (performance.now()): a sound asked for
    // while the audio was locked is heard from where it would have got to, or not at all once it
    // would have ended. The source, or null when nothing is left to play.
    function startInTime(buffer, requestedAt, onEnded) {
      const c = get();
      const late = Math.max(0, (performance.now() - Math.max(requestedAt, heardFrom)) / 1000);
      if (!c || late >= buffer.duration) {
        quiet();
        return null;
      }
      const source = c.createBufferSource();
      source.buffer = buffer;
      source.connect(c.destination);
      if (onEnded) source.onended = onEnded;
      sounding++;
      source.addEventListener('ended', function () {
        sounding--;
        quiet();
      });
      source.start(0, late);
      return { source, offset: late };
    }

    return { context: get, running, whenRunning, forget, startInTime, unlockedAt: () => unlockedAt,
      resting: () => resting };
  })();

  // The effects: each file fetched and decoded once, one effect at a time.
  const sound = (function () {
    const buffers = new Map(); // URL -> Promise of its AudioBuffer (null when it cannot be played)
    let latest = 0; // the number of the last effect asked for
    let playing = null;
    const recent = [];

    function decode(context, data) {
      // The callback form: older Safari has no promise form.
      return new Promise((done, failed) => context.decodeAudioData(data, done, failed));
    }

    function load(url) {
      let buffer = buffers.get(url);
      if (!buffer) {
        const context = audio.context();
        if (!context) return Promise.resolve(null);
        buffer = fetch(url)
          .then((response) => {
            if (!response.ok) throw new Error(url + ': ' + response.status);
            return response.arrayBuffer();
          })
          .then((data) => decode(context, data))
          .catch(() => {
            // Not kept: the file may be there next time, and asking again is cheap.
            buffers.delete(url);
            return null;
          });
        buffers.set(url, buffer);
      }
      return buffer;
    }

    function stop() {
      if (playing) {
        try {
          playing.stop();
        } catch (e) {}
        playing = null;
      }
    }

    function play(url) {
      const number = ++latest;
      const requestedAt = performance.now();
      const entry = { url, requestedAt, offset: null };
      recent.push(entry);
      if (recent.length > 16) recent.shift();
      // A new effect cuts off the one still playing, as on the desktop.
      stop();
      audio.forget('effect');
      load(url).then((buffer) => {
        if (!buffer || number !== latest) return;
        entry.duration = buffer.duration;
        audio.whenRunning('effect', () => {
          if (number !== latest) return;
          stop();
          const started = audio.startInTime(buffer, requestedAt, null);
          if (started) {
            playing = started.source;
            entry.offset = started.offset;
          }
        });
      });
    }

    function preload(url) {
      load(url);
    }

    // recent: the last effects asked for, each with its length and the offset in seconds it was
    // heard from (null while not heard), for the page's tests and a developer's console.
    return { play, preload, recent };
  })();

  globalThis.numabeAudio = audio;
  globalThis.numabeSound = sound;
})();
