// The dialogs over the canvas: message boxes and questions, the proverb editor and ことわざ図鑑,
// centred on the board, in Japanese, from the keyboard and by touch. Texts are set as text only.
NumabePage.dialogs = (function (page) {
  'use strict';
  const open = [];  // the dialogs on screen, the top one last

  function el(tag, cls, text) {
    const e = document.createElement(tag);
    if (cls) e.className = cls;
    if (text !== undefined) e.textContent = text;
    return e;
  }
  // A layer over the whole page: the board takes no input while a dialog is up.
  function layer(kind, box) {
    const back = el('div', 'numabe-layer');
    back.dataset.kind = kind;
    back.appendChild(box);
    document.body.appendChild(back);
    const entry = { kind: kind, layer: back, box: box };
    open.push(entry);
    place();
    return entry;
  }
  // Centred on the board, kept inside the window.
  function place() {
    const r = page.canvas.getBoundingClientRect();
    for (const d of open) {
      const w = d.box.offsetWidth, h = d.box.offsetHeight;
      const left = Math.max(4, Math.min(window.innerWidth - w - 4, r.left + (r.width - w) / 2));
      const top = Math.max(4, Math.min(window.innerHeight - h - 4, r.top + (r.height - h) / 2));
      d.box.style.left = left + 'px';
      d.box.style.top = top + 'px';
    }
  }
  window.addEventListener('resize', place);
  function remove(entry) {
    const i = open.indexOf(entry);
    if (i >= 0) open.splice(i, 1);
    entry.layer.remove();
    const top = open[open.length - 1];
    if (top && top.focusBack) top.focusBack();
    else if (!top) page.canvas.focus();
  }
  // Tab and Shift+Tab stay among the dialog's own controls.
  function trapFocus(box, e) {
    if (e.key !== 'Tab') return false;
    const items = Array.from(box.querySelectorAll('button, textarea, [tabindex="0"]')).filter(function (x) {
      return !x.disabled;
    });
    if (items.length === 0) return false;
    const i = items.indexOf(document.activeElement);
    const next = e.shiftKey ? (i <= 0 ? items.length - 1 : i - 1) : (i + 1) % items.length;
    items[next].focus();
    e.preventDefault();
    return true;
  }
  function button(label, cls, onPress) {
    const b = el('button', 'numabe-button' + (cls ? ' ' + cls : ''), label);
    b.type = 'button';
    b.addEventListener('click', onPress);
    return b;
  }

  // ---- message boxes and questions ----
  function message(kind, text, caption) {
    const box = el('div', 'numabe-box numabe-message');
    box.setAttribute('role', kind === 1 ? 'alertdialog' : 'dialog');
    box.appendChild(el('div', 'numabe-caption', caption));
    const body = el('div', 'numabe-text', text);
    box.appendChild(body);
    const row = el('div', 'numabe-buttons');
    box.appendChild(row);
    let entry = null;
    function answer(value) {
      if (!entry || open.indexOf(entry) < 0) return;
      remove(entry);
      page.push(7, value);
    }
    const first = button(kind === 1 ? 'はい' : 'OK', 'numabe-default', function () { answer(0); });
    row.appendChild(first);
    if (kind === 1) row.appendChild(button('いいえ', '', function () { answer(1); }));
    box.addEventListener('keydown', function (e) {
      if (trapFocus(box, e)) return;
      // Escape leaves a question unanswered instead of counting as いいえ.
      if (e.key === 'Escape') { e.preventDefault(); answer(kind === 1 ? 2 : 0); }
      e.stopPropagation();
    });
    entry = layer('message', box);
    entry.focusBack = function () { first.focus(); };
    first.focus();
  }

  // ---- the proverb editor ----
  let memo = null;
  function editor(text, caption) {
    const box = el('div', 'numabe-box numabe-editor');
    box.setAttribute('role', 'dialog');
    box.appendChild(el('div', 'numabe-caption', caption));
    memo = el('textarea', 'numabe-memo');
    memo.id = 'Memo1';
    memo.wrap = 'off';  // one file line is one memo line, as the player sees it
    memo.spellcheck = false;
    memo.value = text;
    box.appendChild(memo);
    const row = el('div', 'numabe-buttons numabe-editor-buttons');
    const ok = button('OK', 'numabe-ok', function () { page.push(8); });
    ok.id = 'BtnOK';
    const cancel = button('キャンセル', 'numabe-cancel', function () { page.push(9); });
    cancel.id = 'BtnCancel';
    row.appendChild(ok);
    row.appendChild(cancel);
    box.appendChild(row);
    box.addEventListener('keydown', function (e) {
      // Escape does not close the editor: a stray key must not throw away what was typed.
      if (e.key !== 'Tab' || e.target !== memo) trapFocus(box, e);
      e.stopPropagation();
    });
    const entry = layer('editor', box);
    entry.focusBack = function () { memo.focus(); };
    memo.focus();
    memo.setSelectionRange(0, 0);
    memo.scrollTop = 0;
  }
  function editorText() {
    return memo ? memo.value.replace(/\r\n?/g, '\n') : '';
  }

  // ---- ことわざ図鑑 ----
  const ROWS = ['ぁあぃいぅうゔぇえぉお', 'かがきぎくぐけげこご', 'さざしじすずせぜそぞ', 'ただちぢっつづてでとど', 'なにぬねの',
    'はばぱひびぴふぶぷへべぺほぼぽ', 'まみむめも', 'ゃやゅゆょよ', 'らりるれろ', 'ゎわゐゑをん'];
  const ROW_COLOURS = ['#e85454', '#f08c28', '#d6a814', '#5ca840', '#24a496', '#3892dc', '#5c6cd8', '#9662d2', '#e260a6',
    '#a86e44'];
  function rowColour(kana) {
    for (let i = 0; i < ROWS.length; i++) if (kana && ROWS[i].indexOf(kana) >= 0) return ROW_COLOURS[i];
    return '#b0a898';
  }
  // The written form with its readings over their runs (start and length in UTF-16 units).
  function writtenWithFurigana(written, furigana) {
    const line = el('div', 'numabe-written');
    let at = 0;
    for (const run of furigana) {
      if (run.start < at || run.start + run.length > written.length) continue;
      if (run.start > at) line.appendChild(document.createTextNode(written.slice(at, run.start)));
      const ruby = el('ruby', '', written.slice(run.start, run.start + run.length));
      ruby.appendChild(el('rt', '', run.reading));
      line.appendChild(ruby);
      at = run.start + run.length;
    }
    if (at < written.length) line.appendChild(document.createTextNode(written.slice(at)));
    return line;
  }
  function zukan(pageText) {
    const records = pageText.split('\u001e');
    const canSpeak = records.shift() === '1';
    const entries = records.map(function (r) {
      const f = r.split('\u001f');
      const furigana = (f[4] || '').split('\u001d').filter(Boolean).map(function (run) {
        const parts = run.split(',');
        return { start: Number(parts[0]), length: Number(parts[1]), reading: parts.slice(2).join(',') };
      });
      return { met: f[0] === '1', written: f[1] || '', reading: f[2] || '', meaning: f[3] || '', furigana: furigana };
    });
    const box = el('div', 'numabe-box numabe-zukan');
    box.setAttribute('role', 'dialog');
    const band = el('div', 'numabe-zukan-band');
    band.appendChild(el('div', 'numabe-zukan-title', 'ことわざ図鑑'));
    const met = entries.filter(function (e) { return e.met; }).length;
    const count = el('div', 'numabe-zukan-count', met + ' / ' + entries.length);
    count.id = 'LblCount';
    band.appendChild(count);
    const bar = el('div', 'numabe-zukan-bar');
    const fill = el('div', 'numabe-zukan-fill');
    fill.style.width = (entries.length ? 100 * met / entries.length : 0) + '%';
    bar.appendChild(fill);
    band.appendChild(bar);
    box.appendChild(band);
    const list = el('div', 'numabe-zukan-list');
    list.id = 'ListZukan';
    list.tabIndex = 0;
    list.setAttribute('role', 'listbox');
    const cards = entries.map(function (e, i) {
      const card = el('div', 'numabe-card' + (e.met ? ' numabe-met' : ''));
      card.setAttribute('role', 'option');
      const first = Array.from(e.reading)[0] || '';
      const badge = el('div', 'numabe-badge', first);
      badge.style.background = e.met ? rowColour(first) : '#b0a898';
      card.appendChild(badge);
      const words = el('div', 'numabe-card-words');
      words.appendChild(e.met ? writtenWithFurigana(e.written, e.furigana) : el('div', 'numabe-written', '？？？？'));
      // The reading stands over the written form as furigana, as on the desktop's cards.
      if (e.met) words.appendChild(el('div', 'numabe-meaning', e.meaning));
      card.appendChild(words);
      card.addEventListener('click', function () {
        // A second tap on the chosen card speaks it, as a double-click does with a mouse.
        if (current === i) choose(i);
        select(i);
      });
      list.appendChild(card);
      return card;
    });
    box.appendChild(list);
    const foot = el('div', 'numabe-zukan-foot');
    const hint = el('div', 'numabe-zukan-hint', canSpeak ? 'えらんで Enter キーかダブルタップで読み上げます。'
      : 'サウンドをオンにすると、ことわざを読み上げます。');
    foot.appendChild(hint);
    // The player's files carried to another computer and back: the engine makes and judges them.
    const carry = el('div', 'numabe-zukan-carry');
    const save = button('ファイルに保存…', 'numabe-zukan-carry-button', function () { page.push(14); });
    save.id = 'BtnSaveFiles';
    const read = button('ファイルから読み込む…', 'numabe-zukan-carry-button', function () { page.carry.pick(); });
    read.id = 'BtnReadFiles';
    carry.appendChild(save);
    carry.appendChild(read);
    box.appendChild(carry);
    const close = button('とじる', 'numabe-zukan-close', function () { page.push(11); });
    close.id = 'BtnClose';
    foot.appendChild(close);
    box.appendChild(foot);
    let current = -1;
    function select(i) {
      if (i < 0 || i >= cards.length) return;
      if (current >= 0) cards[current].classList.remove('numabe-chosen');
      current = i;
      cards[i].classList.add('numabe-chosen');
      cards[i].setAttribute('aria-selected', 'true');
      const top = cards[i].offsetTop - list.offsetTop, bottom = top + cards[i].offsetHeight;
      if (top < list.scrollTop) list.scrollTop = top;
      else if (bottom > list.scrollTop + list.clientHeight) list.scrollTop = bottom - list.clientHeight;
    }
    function choose(i) {
      if (i >= 0 && entries[i] && entries[i].met) page.push(10, i);
    }
    box.addEventListener('keydown', function (e) {
      e.stopPropagation();
      if (trapFocus(box, e)) return;
      if (e.key === 'Escape') { e.preventDefault(); page.push(11); return; }
      if (document.activeElement !== list) return;
      if (e.key === 'ArrowDown') { e.preventDefault(); select(current + 1); }
      else if (e.key === 'ArrowUp') { e.preventDefault(); select(current - 1); }
      else if (e.key === 'Home') { e.preventDefault(); select(0); }
      else if (e.key === 'End') { e.preventDefault(); select(cards.length - 1); }
      else if (e.key === 'Enter' || e.key === ' ') { e.preventDefault(); if (!e.repeat) choose(current); }
    });
    const entry = layer('zukan', box);
    entry.focusBack = function () { list.focus(); };
    // The player's first proverb in the middle of the list, with those around it in view.
    const firstMet = entries.findIndex(function (e) { return e.met; });
    select(Math.max(0, firstMet));
    if (current >= 0) list.scrollTop = Math.max(0, cards[current].offsetTop - list.offsetTop -
      (list.clientHeight - cards[current].offsetHeight) / 2);
    list.focus();
  }

  function close(kind) {
    for (let i = open.length - 1; i >= 0; i--) {
      if (open[i].kind === kind) { remove(open[i]); return; }
    }
  }
  return {
    message: message, editor: editor, editorText: editorText, zukan: zukan, close: close,
    showing: function () { return open.length > 0; },
  };
})(NumabePage);
