// The page around the game: its command line, the splash and loading line, and what the game
// reports each frame (frame times and the scene's summary) kept in window.lavaclimb for the status
// and tests; the app around it: its files fetched by version and kept by the service worker, the
// offer to install it, the phone's vibration.
(function () {
  var status = document.getElementById('status');
  var splash = document.getElementById('splash');
  var canvas = document.getElementById('canvas');
  var version = document.documentElement.dataset.version;
  var report = {
    version: version,
    loadedAt: performance.now(),
    firstFrameMs: null,  // from the page's start to the game's first frame
    frames: 0,
    workMs: [],          // each frame's work: input, game step and drawing
    intervalMs: [],      // time from one frame's start to the next (the page's frame time)
    shownMs: [],         // time between the browser's frames as the player sees them
    buzzes: [],          // the vibrations asked of the phone: "launch", "death"
    installOffers: 0,    // how often the install offer came up
    presses: 0,          // how often the pointer went down, as the game saw it
    held: false,         // whether the game sees the pointer held
    summary: {},         // the scene's latest summary: scene, height, coins, alive...
    summaryLine: '',
    stopped: false,
    log: [],
  };
  window.lavaclimb = report;

  // A few settings may come from the address (?scene=Volcano&seed=3); nothing else reaches the game.
  var args = ['--data-dir', '/lavaclimb/data', '--cloud-dir', '/lavaclimb/cloud'];
  var query = new URLSearchParams(location.search);
  [['scene', '--scene', /^[\w .-]{1,64}$/], ['seed', '--seed', /^\d{1,19}$/],
   ['log', '--log-level', /^[a-z]{1,8}$/]].forEach(function (p) {
    var v = query.get(p[0]);
    if (v !== null && p[2].test(v)) args.push(p[1], v);
  });
  // The game-services server is the page's own choice (<meta name="lavaclimb-services" content=URL>
  // in the page, or window.lavaclimbServices set before this script), never the address's: a link
  // must not send the player's progress to a server of its choosing. Without one: the local folder.
  var meta = document.querySelector('meta[name="lavaclimb-services"]');
  var services = window.lavaclimbServices || (meta && meta.getAttribute('content')) || '';
  if (/^https?:\/\/[\w.:\[\]-]+$/.test(services)) args.push('--services', services);

  function keep(line) {
    report.log.push(line);
    if (report.log.length > 500) report.log.shift();
  }

  // "scene=New tutorial frames=7 height=3.2" into fields; a value may hold spaces.
  function parseSummary(line) {
    var out = {};
    var re = /(\w+)=(.*?)(?= \w+=|$)/g;
    var m;
    while ((m = re.exec(line)) !== null) out[m[1]] = m[2];
    return out;
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: function (text) { keep(text); console.log(text); },
    printErr: function (text) { keep(text); console.warn(text); },
    setStatus: function (text) {
      if (!report.frames) status.textContent = text ? text.replace(/\(.*\)/, '') : '';
    },
    lcFrame: function (frame, workMs, pressed, held) {
      if (pressed) report.presses++;
      report.held = !!held;
      if (report.firstFrameMs === null) {
        report.firstFrameMs = performance.now();
        status.textContent = '';
        splash.className = 'gone';
      }
      // The frame began its work workMs ago: start to start, as the comment above says.
      const began = performance.now() - workMs;
      if (report.lastFrameAt !== undefined) report.intervalMs.push(began - report.lastFrameAt);
      report.lastFrameAt = began;
      report.frames = frame;
      report.workMs.push(workMs);
      lastWorkMs = workMs;
      if (report.workMs.length > 36000) report.workMs.shift();
      if (report.intervalMs.length > 36000) report.intervalMs.shift();
    },
    lcSummary: function (line) {
      report.summaryLine = line;
      report.summary = parseSummary(line);
      offerInstall(report.summary.scene);
    },
    lcStopped: function () {
      report.stopped = true;
      splash.className = '';
      status.textContent = 'Lava Climb has closed. Reload the page to play again.';
    },
    onAbort: function (what) {
      splash.className = '';
      status.textContent = 'Lava Climb stopped: ' + what;
    },
    // The game asks for a short buzz on a launch and a longer one at a death, when the player's
    // setting allows it; the phone's own reduced-motion choice turns it off too.
    lcBuzz: function (kind) {
      if (!navigator.vibrate || matchMedia('(prefers-reduced-motion: reduce)').matches) return;
      report.buzzes.push(kind);
      if (report.buzzes.length > 100) report.buzzes.shift();
      navigator.vibrate(kind === 'death' ? [60, 40, 120] : 25);
    },
    // The program and its data of this page's own version (the service worker keeps each version whole).
    locateFile: function (path) {
      return path + '?v=' + version;
    },
  };

  // The canvas's pixels: at most those of the game's 1080 x 1920 reference canvas (the pictures have
  // no more detail; a phone at three device pixels per CSS pixel would otherwise draw 3 million
  // pixels a frame), and fewer while the browser's drawing cannot keep up: the frames the page
  // loses are lost there, after the game's own work. SDL sizes the canvas by the device pixel ratio
  // the page reports, at the start and on every resize.
  var screenRatio = window.devicePixelRatio || 1;
  // The share of the full ratio drawn now; a launch starts where the last one ended, so a phone
  // that could not keep up does not stutter again at every start.
  var scaleKey = 'lavaclimb.pixelScale';
  var scale = 1;
  try {
    var kept = Number(localStorage.getItem(scaleKey));
    if (kept >= 0.1 && kept <= 1) scale = kept;
  } catch (e) {}
  var lastWorkMs = 0;
  function fullRatio() {
    var box = canvas.getBoundingClientRect();
    if (!box.width || !box.height) return screenRatio;
    return Math.min(screenRatio, Math.max(1, Math.min(1080 / box.width, 1920 / box.height)));
  }
  Object.defineProperty(window, 'devicePixelRatio', {
    configurable: true,
    get: function () {
      return Math.max(1, fullRatio() * scale);
    },
  });
  report.pixelScale = scale;
  report.pixelScaleAtStart = scale;

  // Frames the browser did not show although the game's own work was short: three or more in two
  // seconds lower the canvas's pixels a step (a fifth fewer along each side, never below one per
  // CSS pixel): a frame lost now and then is what a smooth climb can bear, and no more. A long enough run without a lost frame raises them a step again: twenty
  // seconds, twice as long after each raise that had to be taken back.
  var kWindow = 120;
  var kStep = 0.8;
  var lost = 0;
  var counted = 0;
  var clean = 0;
  var cleanNeeded = kWindow * 10;
  var raisedLately = 0; // frames left in which a lowering takes back the last raise
  function resize(to) {
    scale = to;
    report.pixelScale = scale;
    try {
      localStorage.setItem(scaleKey, String(scale));
    } catch (e) {}
    window.dispatchEvent(new Event('resize'));
  }
  function pace(gap) {
    // A hidden page and a scene being loaded are not the drawing's doing.
    if (gap > 500 || lastWorkMs > 10) return;
    var missed = Math.max(0, Math.round(gap / (1000 / 60)) - 1);
    lost += missed;
    counted += 1 + missed;
    clean = missed ? 0 : clean + 1;
    raisedLately = Math.max(0, raisedLately - 1 - missed);
    if (counted >= kWindow) {
      if (lost >= 3 && fullRatio() * scale > 1) {
        if (raisedLately > 0) cleanNeeded *= 2;
        raisedLately = 0;
        resize(scale * kStep);
      }
      lost = 0;
      counted = 0;
    }
    if (clean >= cleanNeeded && scale < 1) {
      clean = 0;
      raisedLately = kWindow * 5;
      resize(Math.min(1, scale / kStep));
    }
  }

  // The frames as the player sees them: the browser's own animation frames, whatever the game does.
  function shown(at) {
    if (report.lastShownAt !== undefined) {
      report.shownMs.push(at - report.lastShownAt);
      if (report.firstFrameMs !== null) pace(at - report.lastShownAt);
    }
    if (report.shownMs.length > 36000) report.shownMs.shift();
    report.lastShownAt = at;
    requestAnimationFrame(shown);
  }
  requestAnimationFrame(shown);

  // The files kept for offline play, once the page has loaded (the first visit's download first).
  if ('serviceWorker' in navigator) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).catch(function (e) {
        keep('The game could not be kept for offline play: ' + e);
      });
    });
  }

  // The offer to install: where the browser makes one (it hands it over as an event) it waits for
  // the hub, a calm moment between climbs, and goes as soon as a climb starts; "Not now" keeps it
  // away for a month.
  var offer = document.getElementById('install');
  var deferred = null;
  var dismissedKey = 'lavaclimb.installDismissedAt';
  var hubSince = null;
  var standalone = matchMedia('(display-mode: standalone), (display-mode: fullscreen)').matches || navigator.standalone === true;
  var apple = /iPhone|iPad|iPod/.test(navigator.userAgent) && navigator.standalone === false;
  if (apple) document.getElementById('install-text').textContent = 'Add Lava Climb to your home screen: tap Share, then "Add to Home Screen".';
  if (apple) document.getElementById('install-yes').style.display = 'none';
  window.addEventListener('beforeinstallprompt', function (e) {
    e.preventDefault();
    deferred = e;
  });
  function dismissedLately() {
    try {
      var at = Number(localStorage.getItem(dismissedKey));
      return at > 0 && Date.now() - at < 30 * 24 * 3600 * 1000;
    } catch (e) {
      return false;
    }
  }
  function offerInstall(scene) {
    var calm = scene === 'Accueil';
    hubSince = calm ? (hubSince === null ? performance.now() : hubSince) : null;
    var show = calm && !standalone && (deferred !== null || apple) && performance.now() - hubSince > 1500 && !dismissedLately();
    if (show && offer.className !== 'shown') report.installOffers++;
    offer.className = show ? 'shown' : '';
  }
  document.getElementById('install-yes').addEventListener('click', function () {
    offer.className = '';
    if (!deferred) return;
    var e = deferred;
    deferred = null;
    e.prompt();
  });
  document.getElementById('install-no').addEventListener('click', function () {
    offer.className = '';
    try {
      localStorage.setItem(dismissedKey, String(Date.now()));
    } catch (e) {}
  });
  window.addEventListener('appinstalled', function () {
    deferred = null;
    offer.className = '';
  });

  // Browsers start sound only after the player touches the page.
  function wakeSound() {
    var sdl = window.Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }
  ['touchend', 'mouseup', 'keydown'].forEach(function (t) {
    document.addEventListener(t, wakeSound, { passive: true });
  });
})();
