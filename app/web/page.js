// The page's side of the game's storage: the data folder /data lives in IndexedDB (IDBFS),
// read back before the game starts and written out whenever the game saves and when the page
// is hidden. Without IndexedDB (some private windows) it stays in memory until the page closes.

Module.drenchwickStorage = 'indexeddb'; // or 'memory'
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  if (typeof indexedDB === 'undefined') {
    Module.drenchwickStorage = 'memory';
    return;
  }
  try {
    FS.mount(IDBFS, {}, '/data');
  } catch (e) {
    Module.drenchwickStorage = 'memory';
    return;
  }
  addRunDependency('drenchwick-saves');
  FS.syncfs(true, function (err) {
    if (err) {
      Module.drenchwickStorage = 'memory';
      console.warn('[Storage] The browser storage cannot be read: ' + err);
    }
    removeRunDependency('drenchwick-saves');
  });
});

(function () {
  var syncing = false;
  var again = false;
  // One write at a time: a save asked for during a write is written right after it.
  Module.drenchwickSave = function () {
    if (Module.drenchwickStorage !== 'indexeddb') {
      return;
    }
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) {
        console.warn('[Storage] The save did not reach the browser storage: ' + err);
      }
      if (Module.drenchwickSaved) {
        Module.drenchwickSaved(!err);
      }
      if (again) {
        again = false;
        Module.drenchwickSave();
      }
    });
  };
  Module.drenchwickSaving = function () {
    return syncing || again;
  };

  function saveOnLeaving() {
    if (typeof FS !== 'undefined' && FS.syncfs) {
      Module.drenchwickSave();
    }
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') {
      saveOnLeaving();
    }
  });
  // Some browsers close a tab with no visibility change first.
  window.addEventListener('pagehide', saveOnLeaving);

  // Asked once, on the first touch (some browsers ask the player, and only after a gesture):
  // storage the browser may not clear when space runs low.
  var asked = false;
  Module.drenchwickAskPersistence = function () {
    if (asked || Module.drenchwickStorage !== 'indexeddb') {
      return;
    }
    asked = true;
    if (navigator.storage && navigator.storage.persisted && navigator.storage.persist) {
      navigator.storage.persisted().then(function (already) {
        return already || navigator.storage.persist();
      }).catch(function () {});
    }
  };
})();
