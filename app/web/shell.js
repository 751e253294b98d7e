// The page's side of the game, run before the program starts.
//  - The address's query sets the few options a link may choose
//    (index.html?bot=1&runs=2&seed=1 plays two runs on auto-play, its reports
//    on the console); the content and the save have fixed folders.
//  - The save folder lives in the browser's storage (IndexedDB): it is loaded
//    before the game starts and written back after every commit of the save
//    (the database's sync to disk) and when the page is hidden.
//  - The game draws into the page's canvas; sound starts on the first touch,
//    click or key, as browsers allow.
//  - A phone's notch and home bar reach into the page (viewport-fit=cover):
//    their insets, read once at start, become the game's --safe-area.
Module.canvas = document.getElementById('canvas');

// The page's safe-area insets as the game's "TOP,BOTTOM" in window pixels, or null
// when the page has none. The game's window (540 x 960 pixels) is drawn over the page's
// full height, so a CSS pixel there is 960 / innerHeight window pixels.
function safeAreaInsets() {
  const probe = document.createElement('div');
  probe.style.cssText = 'position: fixed; visibility: hidden; ' +
    'padding-top: env(safe-area-inset-top, 0px); padding-bottom: env(safe-area-inset-bottom, 0px);';
  document.body.appendChild(probe);
  const style = getComputedStyle(probe);
  const top = parseFloat(style.paddingTop) || 0;
  const bottom = parseFloat(style.paddingBottom) || 0;
  probe.remove();
  if (top <= 0 && bottom <= 0) return null;
  const toWindow = 960 / Math.max(window.innerHeight, 1);
  return Math.round(top * toWindow) + ',' + Math.round(bottom * toWindow);
}

Module.arguments = (() => {
  const query = new URLSearchParams(location.search);
  const args = ['--content', '/content', '--data-dir', '/save'];
  for (const name of ['bot', 'runs', 'seed', 'buy', 'fps', 'frames', 'time-scale']) {
    if (query.has(name)) args.push('--' + name, query.get(name));
  }
  if (query.has('debug')) args.push('--debug');
  const insets = safeAreaInsets();
  if (insets) args.push('--safe-area', insets);
  if (query.has('bot')) args.push('--report', '-');
  return args;
})();

Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  const folder = '/save';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);

  let storing = false;
  let again = false;
  const store = () => {
    if (storing) {
      again = true;
      return;
    }
    storing = true;
    FS.syncfs(false, (error) => {
      storing = false;
      if (error) console.error('save: cannot write the browser storage:', error);
      if (again) {
        again = false;
        store();
      }
    });
  };
  // The database syncs a file at every commit; the browser's copy follows as
  // soon as the frame is over (mid-commit its side files come and go).
  let scheduled = false;
  const fileOps = MEMFS.ops_table.file.stream;
  const sync = fileOps.fsync;
  fileOps.fsync = (stream) => {
    if (!scheduled && stream.path && stream.path.startsWith(folder + '/')) {
      scheduled = true;
      setTimeout(() => {
        scheduled = false;
        store();
      }, 0);
    }
    return sync ? sync(stream) : 0;
  };
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') store();
  });

  addRunDependency('load-save');
  FS.syncfs(true, (error) => {
    if (error) console.error('save: cannot read the browser storage; starting a fresh save:', error);
    removeRunDependency('load-save');
  });
});

Module.onAbort = (what) => console.error('dragrace: stopped:', what);
