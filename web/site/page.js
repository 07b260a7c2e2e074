// The page around smooth98 (smooth98.js and its wasm): the monitor's canvas,
// the queue of pointer and key events the program takes at its polls, the
// browser's storage of the machine state and the settings file, opening and
// saving pictures, and starting the program again after it ends.
'use strict';

(function () {
  const width = 640;
  const height = 400;
  // A touch held this long is a right press; a shorter one a left click.
  const longPressMs = 500;
  // A touch that moves this far (CSS pixels) before then is a left drag.
  const dragSlop = 8;
  const storage = '/smooth98';
  const exchange = '/exchange';

  const screen = document.getElementById('screen');
  const view = document.getElementById('view');
  const context = screen.getContext('2d');
  const viewContext = view.getContext('2d');
  const image = context.createImageData(width, height);
  const loupe = document.getElementById('loupe');
  const loupeContext = loupe.getContext('2d');
  const message = document.getElementById('message');
  const ended = document.getElementById('ended');

  let module = null;
  let running = false;
  let sharp = false;
  const events = [];
  let wake = null;
  let syncing = false;
  let syncAgain = false;
  // Press and present times (performance.now()), and when the storage last
  // took the files, for the page's tests.
  const trace = { presses: [], presents: [], kept: 0 };

  // ---- the monitor's side ------------------------------------------------

  function push(event) {
    events.push(event);
    if (wake) wake();
  }

  function showView() {
    if (!sharp) return;
    viewContext.imageSmoothingEnabled = false;
    viewContext.drawImage(screen, 0, 0, view.width, view.height);
  }

  const page = {
    displayOn() {
      fit();
    },
    present(rgba) {
      image.data.set(rgba);
      context.putImageData(image, 0, 0);
      showView();
      trace.presents.push(performance.now());
    },
    presentLoupe(rgba, x, y, w, h) {
      loupeContext.clearRect(0, 0, loupe.width, loupe.height);
      loupeContext.putImageData(new ImageData(new Uint8ClampedArray(rgba), w, h), x, y);
      loupe.hidden = false;
    },
    hideLoupe() {
      loupeContext.clearRect(0, 0, loupe.width, loupe.height);
      loupe.hidden = true;
    },
    takeEvent() {
      return events.length ? events.shift() : null;
    },
    waitForEvent(ms) {
      if (events.length) return Promise.resolve();
      return new Promise((resolve) => {
        const done = () => {
          clearTimeout(timer);
          wake = null;
          resolve();
        };
        const timer = setTimeout(done, ms);
        wake = done;
      });
    },
    persist() {
      keep();
    },
    trace,
  };
  window.smooth98Page = page;

  // ---- storage -----------------------------------------------------------

  // The files under /smooth98 into IndexedDB; one write at a time, and one
  // more after it when another was asked for meanwhile.
  function keep() {
    if (!module) return Promise.resolve();
    if (syncing) {
      syncAgain = true;
      return syncing;
    }
    syncing = new Promise((resolve) => {
      module.FS.syncfs(false, (error) => {
        if (error) say('The picture could not be kept in the browser: ' + error, true);
        trace.kept = performance.now();
        syncing = false;
        resolve();
        if (syncAgain) {
          syncAgain = false;
          keep();
        }
      });
    });
    return syncing;
  }

  // The page goes (closed, reloaded) or is hidden: what the program holds
  // mapped of the state files is written back, and kept.
  function keepNow() {
    if (!running) return;
    module._web_flush_state();
    keep();
  }
  window.addEventListener('pagehide', keepNow);
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') keepNow();
  });

  function load(fs) {
    return new Promise((resolve) => fs.syncfs(true, (error) => {
      if (error) say('The kept picture could not be read: ' + error, true);
      resolve();
    }));
  }

  function makeFolder(fs, path) {
    try {
      fs.mkdir(path);
    } catch (error) {
      // There already.
    }
  }

  // ---- scale ---------------------------------------------------------------

  // The largest whole scale that fits; where that leaves more than a fifth
  // of the height unused, the sharp fractional scale (each picture pixel at
  // the next whole size, brought down smoothly to fit). Sizes in device
  // pixels, so that pixels stay square and whole.
  function fit() {
    const stage = document.getElementById('stage');
    const ratio = window.devicePixelRatio || 1;
    const available = { w: stage.clientWidth * ratio, h: stage.clientHeight * ratio };
    const exact = Math.min(available.w / width, available.h / height);
    const whole = Math.max(1, Math.floor(exact));
    sharp = exact < 1 || available.h - whole * height > available.h / 5;
    const scale = sharp ? exact : whole;
    const shown = sharp ? view : screen;
    if (sharp) {
      const size = Math.max(1, Math.ceil(exact));
      view.width = width * size;
      view.height = height * size;
      showView();
    }
    screen.hidden = sharp;
    view.hidden = !sharp;
    shown.style.width = (width * scale) / ratio + 'px';
    shown.style.height = (height * scale) / ratio + 'px';
    // The loupe's layer covers the stage, a canvas pixel a device pixel.
    loupe.width = Math.round(available.w);
    loupe.height = Math.round(available.h);
    loupe.style.width = stage.clientWidth + 'px';
    loupe.style.height = stage.clientHeight + 'px';
    push({ kind: 7, x: loupe.width, y: loupe.height });
  }
  window.addEventListener('resize', fit);

  // ---- pointer -------------------------------------------------------------

  let left = false;
  let right = false;

  function shownCanvas() {
    return sharp ? view : screen;
  }

  // A position on the page to the picture pixel under it; outside the
  // picture, its edge.
  function toPicture(event) {
    const box = shownCanvas().getBoundingClientRect();
    const clamp = (v, size) => Math.min(size - 1, Math.max(0, Math.floor(v)));
    return {
      x: clamp(((event.clientX - box.left) / box.width) * width, width),
      y: clamp(((event.clientY - box.top) / box.height) * height, height),
    };
  }

  function moveTo(event) {
    const p = toPicture(event);
    push({ kind: 1, x: p.x, y: p.y });
  }

  function buttons(newLeft, newRight) {
    if (newLeft === left && newRight === right) return;
    if ((newLeft && !left) || (newRight && !right)) trace.presses.push(performance.now());
    left = newLeft;
    right = newRight;
    push({ kind: 2, left, right });
  }

  let touch = null;

  function onPointerDown(event) {
    if (!running) return;
    event.preventDefault();
    shownCanvas().setPointerCapture(event.pointerId);
    moveTo(event);
    if (event.pointerType === 'touch') {
      touch = { id: event.pointerId, x: event.clientX, y: event.clientY, state: 'undecided' };
      touch.timer = setTimeout(() => {
        if (touch && touch.state === 'undecided') {
          touch.state = 'right';
          buttons(left, true);
        }
      }, longPressMs);
      return;
    }
    if (event.button === 0) buttons(true, right);
    if (event.button === 2) buttons(left, true);
  }

  function onPointerMove(event) {
    if (!running) return;
    if (touch && event.pointerId === touch.id && touch.state === 'undecided') {
      if (Math.hypot(event.clientX - touch.x, event.clientY - touch.y) < dragSlop) return;
      clearTimeout(touch.timer);
      touch.state = 'drag';
      buttons(true, right);
    }
    moveTo(event);
  }

  function onPointerUp(event) {
    if (!running) return;
    moveTo(event);
    if (touch && event.pointerId === touch.id) {
      clearTimeout(touch.timer);
      if (touch.state === 'undecided') {
        buttons(true, right);
        buttons(false, right);
      } else if (touch.state === 'right') {
        buttons(left, false);
      } else {
        buttons(false, right);
      }
      touch = null;
      return;
    }
    if (event.button === 0) buttons(false, right);
    if (event.button === 2) buttons(left, false);
  }

  for (const canvas of [screen, view]) {
    canvas.addEventListener('pointerdown', onPointerDown);
    canvas.addEventListener('pointermove', onPointerMove);
    canvas.addEventListener('pointerup', onPointerUp);
    canvas.addEventListener('pointercancel', onPointerUp);
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  }

  // ---- keys ----------------------------------------------------------------

  const namedKeys = {
    Escape: 27,
    Enter: 13,
    Backspace: 8,
    ArrowLeft: 8,
    Tab: 9,
    Delete: 127,
    ArrowUp: 11,
    ArrowDown: 10,
    ArrowRight: 12,
  };

  // The code the program's keyboard gets for a key, as the desktop window
  // gives it; 0 for a key it does not take.
  function keyCode(event) {
    if (event.key in namedKeys) return namedKeys[event.key];
    if (event.ctrlKey && /^[a-z]$/i.test(event.key)) return event.key.toLowerCase().charCodeAt(0) - 96;
    if (event.key.length === 1 && event.key.charCodeAt(0) < 0x80 && !event.altKey && !event.metaKey) {
      return event.key.charCodeAt(0);
    }
    return 0;
  }

  // F1 shows and hides the help over the picture, as in the desktop window;
  // it is the page's, not the program's. F2 switches the loupe, which the
  // monitor draws.
  const help = document.getElementById('help');

  document.addEventListener('keydown', (event) => {
    if (event.key === 'F1') {
      event.preventDefault();
      help.hidden = !help.hidden;
      return;
    }
    if (event.key === 'F2') {
      event.preventDefault();
      if (running) push({ kind: 6 });
      return;
    }
    if (!running || event.target instanceof HTMLInputElement || event.target instanceof HTMLSelectElement) return;
    const code = keyCode(event);
    if (code === 0) return;
    event.preventDefault();
    push({ kind: 3, code });
  });

  // ---- messages ------------------------------------------------------------

  let messageTimer = null;

  function say(text, refused) {
    message.textContent = text;
    message.classList.toggle('refused', !!refused);
    clearTimeout(messageTimer);
    messageTimer = setTimeout(() => {
      message.textContent = '';
      message.classList.remove('refused');
    }, refused ? 15000 : 8000);
  }

  // ---- open and save -------------------------------------------------------

  function baseName(name) {
    const dot = name.lastIndexOf('.');
    return dot > 0 ? name.slice(0, dot) : name;
  }

  function openedName() {
    return localStorage.getItem('smooth98.opened') || 'demo';
  }

  function showOpenedName() {
    document.getElementById('file-name').textContent = openedName();
  }

  // A picture file picked or dropped: written into the exchange folder and
  // handed to the program, which opens it at its next wait (undo takes it
  // back) or refuses it with one line, which the page shows.
  let pendingOpen = null;

  async function openFile(file) {
    if (!running) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    const name = file.name.replace(/[\/\0]/g, '_') || 'picture';
    module.FS.writeFile(exchange + '/' + name, bytes);
    pendingOpen = { name, refused: false };
    push({ kind: 4, path: exchange + '/' + name });
  }

  function onProgramLine(line) {
    console.log(line);
    const refusal = pendingOpen && line.indexOf(pendingOpen.name) >= 0;
    if (refusal) pendingOpen.refused = true;
    say(line, refusal);
  }

  page.opened = (taken) => {
    if (!pendingOpen) return;
    const { name, refused } = pendingOpen;
    pendingOpen = null;
    try {
      module.FS.unlink(exchange + '/' + name);
    } catch (error) {
      // Taken away already.
    }
    if (taken && !refused) {
      localStorage.setItem('smooth98.opened', baseName(name));
      showOpenedName();
      say('Opened ' + name + ' (undo takes it back)', false);
    } else if (!refused) {
      say(name + ': not opened', true);
    }
  };

  document.getElementById('open').addEventListener('change', (event) => {
    const file = event.target.files[0];
    event.target.value = '';
    if (file) openFile(file);
  });

  const dropHint = document.getElementById('drop-hint');
  document.addEventListener('dragover', (event) => {
    event.preventDefault();
    dropHint.hidden = !running;
  });
  document.addEventListener('dragleave', () => {
    dropHint.hidden = true;
  });
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    dropHint.hidden = true;
    const file = event.dataTransfer.files[0];
    if (file) openFile(file);
  });

  // The picture without the panel, written by the program at its next wait
  // and downloaded under the opened file's name with -smoothed.
  let pendingSave = null;

  function save() {
    if (!running || pendingSave) return;
    const kind = document.getElementById('save-kind').value;
    pendingSave = { name: openedName() + '-smoothed.' + kind, kind };
    push({ kind: 5, path: exchange + '/' + pendingSave.name });
  }

  page.saved = (written) => {
    const { name, kind } = pendingSave;
    pendingSave = null;
    if (!written) {
      say('The picture could not be saved', true);
      return;
    }
    const path = exchange + '/' + name;
    const bytes = module.FS.readFile(path);
    module.FS.unlink(path);
    const type = kind === 'png' ? 'image/png' : 'application/octet-stream';
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  };

  document.getElementById('save').addEventListener('click', save);

  // ---- the program's life --------------------------------------------------

  async function start() {
    ended.hidden = true;
    events.length = 0;
    left = right = false;
    page.hideLoupe();
    pendingOpen = pendingSave = null;
    const instance = await createSmooth98({
      print: onProgramLine,
      printErr: onProgramLine,
      onExit: (status) => {
        running = false;
        keep().then(() => {
          page.status = status;
          ended.hidden = false;
          document.getElementById('restart').focus();
        });
      },
    });
    const fs = instance.FS;
    makeFolder(fs, storage);
    fs.mount(instance.IDBFS, {}, storage);
    makeFolder(fs, exchange);
    await load(fs);
    makeFolder(fs, storage + '/bin');
    module = instance;
    page.module = instance;
    fit();
    running = true;
    showOpenedName();
    instance.callMain([]);
  }

  document.getElementById('restart').addEventListener('click', start);

  fit();
  start();
})();
