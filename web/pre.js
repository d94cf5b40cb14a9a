// Runs inside the game's module before main(): the data folder on the browser's store, the
// copies back to it, and the game's log on the console. The page (shell.html) has already
// filled Module.arguments from its address.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = "/data";
  FS.mkdir(folder);
  Module.vxStoragePersistent = false;
  var store = null;
  try {
    if (typeof indexedDB === "undefined" || !indexedDB) throw new Error("no IndexedDB");
    FS.mount(IDBFS, {}, folder);
    store = true;
  } catch (e) {
    console.warn("[Storage] the browser gives this page no storage: " + e);
  }
  if (!store) {
    if (Module.vxStorageMissing) Module.vxStorageMissing("no IndexedDB");
    return;
  }
  Module.addRunDependency("vx-data-folder");
  FS.syncfs(true, function (err) {
    if (err) {
      console.warn("[Storage] cannot read the saved data: " + err);
      if (Module.vxStorageMissing) Module.vxStorageMissing(String(err));
    } else {
      Module.vxStoragePersistent = true;
    }
    Module.removeRunDependency("vx-data-folder");
  });

  // One copy at a time; a request during a copy runs one more after it, so the last write is in
  // the last copy. vxPersisted counts finished copies (the tests wait on it).
  var running = false, again = false;
  Module.vxPersisted = 0;
  Module.vxPersist = function () {
    if (!Module.vxStoragePersistent) return;
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.warn("[Storage] cannot store the data folder: " + err);
      else Module.vxPersisted++;
      if (again) { again = false; Module.vxPersist(); }
    });
  };
  Module.vxPersistBusy = function () { return running || again; };
});
