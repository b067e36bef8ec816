// Runs inside the game's module (emcc --pre-js): the writable folder /save lives in IndexedDB.
// Before the game starts the folder is filled from IndexedDB (when that fails, the game does not
// start); afterwards every change the game makes there marks it, and store() writes the whole
// folder back in one IndexedDB transaction (the host stops the game meanwhile, so no commit is
// ever stored half done).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var changed = false;
  var storing = null; // the running store, as a promise
  var unstored = false; // the last store failed: what it held waits for the next one
  function inSaves(path) {
    return typeof path === 'string' && path.indexOf('/save/') === 0;
  }
  function watch(name, pathOf) {
    var original = FS[name];
    FS[name] = function () {
      if (inSaves(pathOf.apply(null, arguments))) changed = true;
      return original.apply(FS, arguments);
    };
  }
  watch('write', function (stream) { return stream && stream.path; });
  watch('rename', function (from) { return from; });
  watch('unlink', function (path) { return path; });
  watch('truncate', function (path) { return path; });

  function syncOnce(populate) {
    return new Promise(function (resolve) {
      FS.syncfs(populate, function (error) {
        if (error) console.log('cinnabar: the saves could not be ' + (populate ? 'read' : 'stored') + ': ' + error);
        resolve(!error);
      });
    });
  }
  // One store at a time: a second one waits for the first and then stores what is there then.
  function storeAll() {
    var previous = storing || Promise.resolve(true);
    storing = previous.then(function () {
      changed = false;
      return syncOnce(false).then(function (stored) {
        unstored = !stored;
        return stored;
      });
    });
    return storing;
  }
  Module.cinnabarSaves = {
    changed: function () { return changed; },
    store: function () { storeAll().then(function () { Module._cinnabar_saves_stored(); }); },
    // Hiding the tab or leaving the page tries a failed store again too.
    flush: function () { return changed || unstored ? storeAll() : (storing || Promise.resolve(true)); },
  };

  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('cinnabar-saves');
  // Saves that could not be read stay where they are: a game started without them would be a new
  // player's, and its first store would put that over them. So the game does not start.
  syncOnce(true).then(function (read) {
    if (!read) {
      if (Module.cinnabarSavesUnreadable) Module.cinnabarSavesUnreadable();
      return;
    }
    changed = false;
    removeRunDependency('cinnabar-saves');
  });
});
