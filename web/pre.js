// Runs inside lavaclimb.js before the game starts. The game's data folder and its cloud folder live
// in the browser's IndexedDB, one store each, loaded before main() and written back after every
// save: the game flushes each save file (fsync) before and after putting it in place, and each
// flush asks for one write-back once the game's frame is over.
(function () {
  var root = '/lavaclimb';
  var stores = [root + '/data', root + '/cloud'];
  var writing = false;
  var again = false;
  var soon = null;

  function writeBack() {
    soon = null;
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (err) {
      writing = false;
      if (err) console.error('Lava Climb: the saves could not be written to the browser storage', err);
      else Module.lcWrittenBack = (Module.lcWrittenBack || 0) + 1;
      if (again) {
        again = false;
        writeBack();
      }
    });
  }

  function writeBackSoon() {
    if (soon === null) soon = setTimeout(writeBack, 0);
  }

  function onStores(stream) {
    var mount = stream && stream.node && stream.node.mount;
    return mount && mount.type === IDBFS;
  }

  function openStores() {
    FS.mkdir(root);
    stores.forEach(function (dir) {
      FS.mkdir(dir);
      FS.mount(IDBFS, {}, dir);
    });
    // A flush of a file or folder in the stores writes them back; files elsewhere stay in memory.
    [MEMFS.ops_table.file.stream, MEMFS.ops_table.dir.stream].forEach(function (ops) {
      var before = ops.fsync;
      ops.fsync = function (stream) {
        if (onStores(stream)) writeBackSoon();
        return before ? before(stream) : 0;
      };
    });
    addRunDependency('lavaclimb-stores');
    FS.syncfs(true, function (err) {
      if (err) console.error('Lava Climb: the browser storage could not be read; playing from a fresh start', err);
      removeRunDependency('lavaclimb-stores');
    });
    // Leaving the page writes back whatever is still waiting.
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') writeBack();
    });
  }

  Module.lcStores = stores;
  Module.lcWriteBack = writeBack;
  if (!Module.preRun) Module.preRun = [];
  else if (typeof Module.preRun === 'function') Module.preRun = [Module.preRun];
  Module.preRun.push(openStores);
})();
