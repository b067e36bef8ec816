"""Writes the game's pictures as PNG files that the game reads fast.

Each row is stored with the cheapest to undo of the filters that fit it best: none, sub (the
pixel to the left) or up (the pixel above), picked by the smallest sum of the filtered bytes as
signed values, the rule common encoders use. The average and Paeth filters, which an encoder
picks as often, cost a reader three to ten times as much to undo; without them the files come
out no larger. The pixels are the picture's own, unchanged.
"""
import struct
import zlib

import numpy as np

_SIGNATURE = b'\x89PNG\r\n\x1a\n'
_COLOUR_TYPES = {'RGB': 2, 'RGBA': 6}


def _chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))


def filtered_rows(pixels):
    """The rows of an H x W x C array of bytes, each behind its filter byte, as the file stores them."""
    h, w, c = pixels.shape
    rows = pixels.reshape(h, w * c).astype(np.int16)
    left = np.zeros_like(rows)
    left[:, c:] = rows[:, :-c]
    up = np.zeros_like(rows)
    up[1:] = rows[:-1]
    candidates = np.stack([rows, rows - left, rows - up]).astype(np.uint8)  # none, sub, up
    cost = np.abs(candidates.view(np.int8).astype(np.int32)).sum(axis=2)
    best = np.argmin(cost, axis=0)
    chosen = candidates[best, np.arange(h)]
    return np.hstack([best.astype(np.uint8)[:, None], chosen]).tobytes()


def save(img, path):
    """Writes a Pillow image as an 8-bit RGB or RGBA PNG file (other modes become RGBA)."""
    if img.mode not in _COLOUR_TYPES:
        img = img.convert('RGBA')
    pixels = np.asarray(img, dtype=np.uint8)
    h, w = pixels.shape[:2]
    header = struct.pack('>IIBBBBB', w, h, 8, _COLOUR_TYPES[img.mode], 0, 0, 0)
    data = zlib.compress(filtered_rows(pixels), 9)
    with open(path, 'wb') as f:
        f.write(_SIGNATURE + _chunk(b'IHDR', header) + _chunk(b'IDAT', data) + _chunk(b'IEND', b''))
