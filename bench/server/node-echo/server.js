// A TLS WebSocket echo server on loopback: the baseline velmor-load measures the game server
// against. It greets like the game server ("connected") and sends every text message back.
// Usage: node server.js CERT KEY   (prints "listening on 127.0.0.1:PORT" once ready)
'use strict';
const fs = require('fs');
const https = require('https');
const { WebSocketServer } = require('ws');

const [cert, key] = process.argv.slice(2);
if (!cert || !key) {
    console.error('usage: node server.js CERT KEY');
    process.exit(2);
}
const server = https.createServer({ cert: fs.readFileSync(cert), key: fs.readFileSync(key) });
const wss = new WebSocketServer({ server, perMessageDeflate: false, maxPayload: 64 * 1024 });
wss.on('connection', (ws) => {
    ws.send('{"cmd":"connected"}');
    ws.on('message', (data, isBinary) => ws.send(data, { binary: isBinary }));
});
server.listen(0, '127.0.0.1', () => console.log(`listening on 127.0.0.1:${server.address().port}`));
process.on('SIGTERM', () => process.exit(0));
