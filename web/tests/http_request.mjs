// One HTTP request as a test needs it: the path sent as it is, the headers as given (Host
// included), no connection kept, nothing decoded.
import { request } from "node:http";

// Resolves to the response's status, headers and body (a Buffer), or rejects when the
// connection fails.
export function httpRequest({ host = "127.0.0.1", port, path, method = "GET", headers = {} }) {
  return new Promise((resolve, reject) => {
    const sent = request({ host, port, path, method, headers, agent: false }, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () =>
        resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    sent.on("error", reject);
    sent.end();
  });
}
