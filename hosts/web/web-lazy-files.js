// Runs inside the game's module (emcc --pre-js): the pictures the build left out of game.data
// (tools/web/split_resources.py) stand in /res/ as empty files from the start, and the first
// time the game opens one its bytes are fetched from the page's folder res-lazy/, at once, so
// the game reads it like any other file.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var pending = {}; // path under /res/ -> its address
  addRunDependency('cinnabar-lazy-files');
  fetch('lazy.json').then(function (response) { return response.ok ? response.json() : []; })
    .catch(function () { return []; })
    .then(function (names) {
      names.forEach(function (name) {
        var path = '/res/' + name;
        FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
        FS.writeFile(path, new Uint8Array(0));
        pending[path] = 'res-lazy/' + name;
      });
      removeRunDependency('cinnabar-lazy-files');
    });

  // A synchronous request, since the game's read is: bytes come as a binary string.
  function fetchNow(url) {
    var request = new XMLHttpRequest();
    request.open('GET', url, false);
    request.overrideMimeType('text/plain; charset=x-user-defined');
    request.send(null);
    if (request.status !== 200) return null;
    var text = request.responseText, bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
    return bytes;
  }
  var open = FS.open;
  FS.open = function (path) {
    var url = typeof path === 'string' && pending[path];
    if (url) {
      delete pending[path];
      var bytes = fetchNow(url);
      if (bytes) FS.writeFile(path, bytes);
      else console.log('cinnabar: could not fetch ' + url);
    }
    return open.apply(FS, arguments);
  };
});
