// The page around the game: its command line, the loading line, and what the game reports each
// frame (frame times and the scene's summary) kept in window.lavaclimb for the status and tests.
(function () {
  var status = document.getElementById('status');
  var canvas = document.getElementById('canvas');
  var report = {
    loadedAt: performance.now(),
    firstFrameMs: null,  // from the page's start to the game's first frame
    frames: 0,
    workMs: [],          // each frame's work: input, game step and drawing
    intervalMs: [],      // time from one frame's start to the next (the page's frame time)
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
      }
      const now = performance.now();
      if (report.lastFrameAt !== undefined) report.intervalMs.push(now - report.lastFrameAt);
      report.lastFrameAt = now;
      report.frames = frame;
      report.workMs.push(workMs);
      if (report.workMs.length > 36000) report.workMs.shift();
      if (report.intervalMs.length > 36000) report.intervalMs.shift();
    },
    lcSummary: function (line) {
      report.summaryLine = line;
      report.summary = parseSummary(line);
    },
    lcStopped: function () {
      report.stopped = true;
      status.textContent = 'Lava Climb has closed. Reload the page to play again.';
    },
    onAbort: function (what) {
      status.textContent = 'Lava Climb stopped: ' + what;
    },
  };

  // Browsers start sound only after the player touches the page.
  function wakeSound() {
    var sdl = window.Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }
  ['touchend', 'mouseup', 'keydown'].forEach(function (t) {
    document.addEventListener(t, wakeSound, { passive: true });
  });
})();
