// Pictures as pixel arrays (pngjs) and how far two of them differ.
import { readFileSync } from 'node:fs';
import pngjs from 'pngjs';

const { PNG } = pngjs;

export function decode(bytes) { return PNG.sync.read(bytes); }
export function read(path) { return decode(readFileSync(path)); }

export function meanLuminance(picture) {
  let sum = 0;
  const d = picture.data;
  for (let i = 0; i < d.length; i += 4) sum += 0.299 * d[i] + 0.587 * d[i + 1] + 0.114 * d[i + 2];
  return sum / (d.length / 4);
}

/**
 * How far two pictures of the same size differ: the mean absolute difference per channel (0 to
 * 255) over the whole picture, and the largest such mean over square tiles of `tile` pixels, so
 * that a changed word or number shows even where the rest agrees.
 */
export function difference(a, b, tile = 24) {
  if (a.width !== b.width || a.height !== b.height)
    throw new Error(`pictures of ${a.width}x${a.height} and ${b.width}x${b.height}`);
  const columns = Math.ceil(a.width / tile);
  const tiles = new Float64Array(columns * Math.ceil(a.height / tile));
  const counts = new Uint32Array(tiles.length);
  let sum = 0;
  for (let y = 0; y < a.height; ++y) {
    for (let x = 0; x < a.width; ++x) {
      const i = 4 * (y * a.width + x);
      const d = Math.abs(a.data[i] - b.data[i]) + Math.abs(a.data[i + 1] - b.data[i + 1]) +
                Math.abs(a.data[i + 2] - b.data[i + 2]);
      const t = Math.floor(y / tile) * columns + Math.floor(x / tile);
      tiles[t] += d;
      counts[t] += 3;
      sum += d;
    }
  }
  let worstTile = 0;
  for (let t = 0; t < tiles.length; ++t) worstTile = Math.max(worstTile, tiles[t] / counts[t]);
  return { mean: sum / (a.width * a.height * 3), worstTile };
}
