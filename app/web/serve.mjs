// Serves the built page: node serve.mjs FOLDER PORT [HOST]
// HOST defaults to every address of the machine, so a phone on the same network
// can open it; the tests pass 127.0.0.1. Ends on Ctrl-C.
import {createReadStream, statSync} from 'node:fs';
import {createServer} from 'node:http';
import {extname, join, normalize, sep} from 'node:path';

const [folder, port = '8080', host = '0.0.0.0'] = process.argv.slice(2);
if (!folder) {
  console.error('usage: node serve.mjs FOLDER PORT [HOST]');
  process.exit(2);
}
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml',
};
const root = normalize(folder + sep);

const server = createServer((request, response) => {
  const path = decodeURIComponent(new URL(request.url, 'http://page').pathname);
  let file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
  if (!file.startsWith(root)) file = '';  // nothing outside the folder
  let size = -1;
  try {
    const stat = statSync(file);
    if (stat.isFile()) size = stat.size;
  } catch {}
  if (size < 0) {
    response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
    return;
  }
  response.writeHead(200, {
    'Content-Type': types[extname(file)] || 'application/octet-stream', 'Content-Length': size,
    'Cache-Control': 'no-cache',
  });
  createReadStream(file).pipe(response);
});
server.listen(Number(port), host, () => {
  const {port: bound} = server.address();
  console.log(`serving ${folder} on http://${host === '0.0.0.0' ? 'localhost' : host}:${bound}/`);
});
