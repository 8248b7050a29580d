// The player's files as one zip in the page: made and read with the browser's own deflate
// (CompressionStream, DecompressionStream), the listing handed to the engine to judge before
// anything is inflated. The engine decides what is taken; this only moves bytes.
NumabePage.carry = (function (page) {
  'use strict';
  // What the player picked last: a zip's listing, or files read whole; the engine takes it next.
  let picked = null;
  // More entries than this are never listed: the engine refuses a zip of more than our six files.
  const LISTED = 7;

  const CRC_TABLE = (function () {
    const t = new Uint32Array(256);
    for (let n = 0; n < 256; n++) {
      let c = n;
      for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      t[n] = c >>> 0;
    }
    return t;
  })();
  function crc32(bytes) {
    let c = 0xffffffff;
    for (let i = 0; i < bytes.length; i++) c = CRC_TABLE[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  }
  async function through(stream, bytes) {
    const out = new Response(new Blob([bytes]).stream().pipeThrough(stream));
    return new Uint8Array(await out.arrayBuffer());
  }

  // ---- making the zip ----
  async function zip(files) {
    const parts = [], central = [];
    let offset = 0;
    const now = new Date();
    const time = (now.getHours() << 11) | (now.getMinutes() << 5) | (now.getSeconds() >> 1);
    const date = ((now.getFullYear() - 1980) << 9) | ((now.getMonth() + 1) << 5) | now.getDate();
    for (const f of files) {
      const name = new TextEncoder().encode(f.name);
      const deflated = await through(new CompressionStream('deflate-raw'), f.bytes);
      const crc = crc32(f.bytes);
      const head = new DataView(new ArrayBuffer(30));
      head.setUint32(0, 0x04034b50, true);
      head.setUint16(4, 20, true);
      head.setUint16(6, 0x0800, true);  // names in UTF-8
      head.setUint16(8, 8, true);       // deflated
      head.setUint16(10, time, true);
      head.setUint16(12, date, true);
      head.setUint32(14, crc, true);
      head.setUint32(18, deflated.length, true);
      head.setUint32(22, f.bytes.length, true);
      head.setUint16(26, name.length, true);
      parts.push(new Uint8Array(head.buffer), name, deflated);
      const entry = new DataView(new ArrayBuffer(46));
      entry.setUint32(0, 0x02014b50, true);
      entry.setUint16(4, 20, true);
      entry.setUint16(6, 20, true);
      entry.setUint16(8, 0x0800, true);
      entry.setUint16(10, 8, true);
      entry.setUint16(12, time, true);
      entry.setUint16(14, date, true);
      entry.setUint32(16, crc, true);
      entry.setUint32(20, deflated.length, true);
      entry.setUint32(24, f.bytes.length, true);
      entry.setUint16(28, name.length, true);
      entry.setUint32(42, offset, true);
      central.push(new Uint8Array(entry.buffer), name);
      offset += 30 + name.length + deflated.length;
    }
    const size = central.reduce(function (n, p) { return n + p.length; }, 0);
    const end = new DataView(new ArrayBuffer(22));
    end.setUint32(0, 0x06054b50, true);
    end.setUint16(8, files.length, true);
    end.setUint16(10, files.length, true);
    end.setUint32(12, size, true);
    end.setUint32(16, offset, true);
    return new Blob(parts.concat(central, [new Uint8Array(end.buffer)]), { type: 'application/zip' });
  }

  async function download(files) {
    const blob = await zip(files);
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = 'ぬまべのとかげさん.zip';
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(a.href); }, 60000);
    page.carry.lastZip = blob;  // for the tests, which read what was offered
  }

  // ---- reading a zip: its central directory, every field kept inside the bytes ----
  function listing(bytes) {
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    let end = -1;
    for (let i = bytes.length - 22; i >= Math.max(0, bytes.length - 22 - 65535); i--) {
      if (view.getUint32(i, true) === 0x06054b50) { end = i; break; }
    }
    if (end < 0) return null;
    const count = view.getUint16(end + 10, true);
    let at = view.getUint32(end + 16, true);
    const entries = [];
    for (let k = 0; k < count && k < LISTED; k++) {
      if (at + 46 > bytes.length || view.getUint32(at, true) !== 0x02014b50) return null;
      const nameLength = view.getUint16(at + 28, true);
      const skip = nameLength + view.getUint16(at + 30, true) + view.getUint16(at + 32, true);
      if (at + 46 + skip > bytes.length) return null;
      entries.push({
        name: new TextDecoder().decode(bytes.subarray(at + 46, at + 46 + nameLength)),
        flags: view.getUint16(at + 8, true),
        method: view.getUint16(at + 10, true),
        crc: view.getUint32(at + 16, true),
        compressed: view.getUint32(at + 20, true),
        size: view.getUint32(at + 24, true),  // 0xffffffff (zip64) reads as too large for any of ours
        local: view.getUint32(at + 42, true),
      });
      at += 46 + skip;
    }
    while (entries.length < Math.min(count, LISTED)) entries.push({ name: '', size: 0 });
    return entries;
  }

  // Inflates one entry no further than the size it claims; null when it is damaged.
  async function inflate(bytes, e) {
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    if (e.flags & 1 || e.local + 30 > bytes.length || view.getUint32(e.local, true) !== 0x04034b50) return null;
    const start = e.local + 30 + view.getUint16(e.local + 26, true) + view.getUint16(e.local + 28, true);
    if (start + e.compressed > bytes.length) return null;
    const data = bytes.subarray(start, start + e.compressed);
    let out;
    if (e.method === 0) {
      out = data.slice();
    } else if (e.method === 8) {
      out = new Uint8Array(e.size);
      let got = 0;
      try {
        const reader = new Blob([data]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
        for (;;) {
          const { done, value } = await reader.read();
          if (done) break;
          if (got + value.length > e.size) { reader.cancel(); return null; }
          out.set(value, got);
          got += value.length;
        }
      } catch (err) {
        return null;
      }
      if (got !== e.size) return null;
    } else {
      return null;
    }
    if (out.length !== e.size || crc32(out) !== e.crc) return null;
    return out;
  }

  // ---- what the player picks ----
  function pick() {
    const input = document.createElement('input');
    input.type = 'file';
    input.multiple = true;
    input.accept = '.zip,.dat,.ini,.txt';
    input.style.display = 'none';
    input.addEventListener('change', async function () {
      const chosen = Array.from(input.files || []);
      input.remove();
      if (chosen.length === 0) return;
      await take(chosen);
    });
    document.body.appendChild(input);
    input.click();
  }
  // Reads what was picked (File objects) and tells the engine it is there.
  async function take(chosen) {
    if (chosen.length === 1 && /\.zip$/i.test(chosen[0].name)) {
      // A zip of our six small files is far below this; a larger one is no zip of ours.
      const bytes = chosen[0].size > 8 * 1024 * 1024 ? null : new Uint8Array(await chosen[0].arrayBuffer());
      const entries = bytes && listing(bytes);
      picked = entries ? { zip: bytes, entries: entries } : { damaged: true, entries: [] };
    } else {
      const entries = [];
      for (const f of chosen.slice(0, LISTED)) entries.push({ name: f.name, size: f.size, file: f });
      picked = { entries: entries };
    }
    page.push(15);
  }

  return {
    download: download, pick: pick, take: take,
    // "name\nsize\n" of every entry; -1 when what was picked is no readable zip, 1 for a zip.
    listing: function () {
      if (!picked) return { kind: -1, text: '' };
      return {
        kind: picked.damaged ? -1 : picked.zip ? 1 : 0,
        text: picked.entries.map(function (e) { return e.name.replace(/\n/g, ' ') + '\n' + e.size + '\n'; }).join(''),
      };
    },
    // The picked files' bytes, inflated; null when one is damaged.
    files: async function () {
      if (!picked || picked.damaged) return null;
      const out = [];
      for (const e of picked.entries) {
        const bytes = picked.zip ? await inflate(picked.zip, e) : new Uint8Array(await e.file.arrayBuffer());
        if (!bytes) return null;
        out.push({ name: e.name, bytes: bytes });
      }
      picked = null;
      return out;
    },
    crc32: crc32,
  };
})(NumabePage);
