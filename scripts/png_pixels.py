"""The pixels of the PNG files boxproj-render writes, as 8-bit RGBA rows top to bottom, decoded
here rather than by a program started per file: a comparison of thousands of pictures spends
its time starting decoders otherwise.

Reads what the renderer writes: palette pictures of 1, 2, 4 or 8 bits per pixel (PLTE, with
tRNS giving palette entries their alpha), and 8-bit RGB and RGBA pictures with any of the five
row filters; not interlaced. Any other PNG is refused with the reason (ValueError), never
guessed at."""
import functools
import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
# Colour type to samples per pixel, for the types read.
PALETTE, RGB, RGBA = 3, 2, 6
SAMPLES = {PALETTE: 1, RGB: 3, RGBA: 4}


def chunks(png):
    """Each chunk's type and data, in file order, up to IEND; the CRCs checked."""
    if not png.startswith(SIGNATURE):
        raise ValueError("not a PNG file: no PNG signature")
    at = len(SIGNATURE)
    while True:
        if at + 8 > len(png):
            raise ValueError("PNG file ends without IEND")
        length, kind = struct.unpack(">I4s", png[at:at + 8])
        data = png[at + 8:at + 8 + length]
        crc = png[at + 8 + length:at + 12 + length]
        if len(crc) != 4 or zlib.crc32(kind + data) != int.from_bytes(crc, "big"):
            raise ValueError(f"PNG chunk {kind!r} is cut short or its CRC is wrong")
        yield kind, data
        if kind == b"IEND":
            return
        at += 12 + length


def unfiltered(data, height, row_bytes, bpp):
    """The rows of the decompressed image data without their filter bytes, each filter undone:
    0 none, 1 sub (the byte bpp to the left), 2 up (the byte above), 3 average of left and above
    (rounded down), 4 Paeth (whichever of left, above and upper left is nearest to
    left + above - upper left, ties in that order); all modulo 256."""
    if len(data) != height * (row_bytes + 1):
        raise ValueError(f"PNG image data holds {len(data)} bytes, not {height} rows of "
                         f"{row_bytes} and a filter byte")
    rows = []
    previous = bytes(row_bytes)
    for y in range(height):
        start = y * (row_bytes + 1)
        kind, row = data[start], data[start + 1:start + 1 + row_bytes]
        if kind == 0:
            pass
        elif kind == 2:
            row = bytes((a + b) & 0xFF for a, b in zip(row, previous))
        elif kind in (1, 3, 4):
            out = bytearray(row)
            for i in range(row_bytes):
                left = out[i - bpp] if i >= bpp else 0
                up = previous[i]
                if kind == 1:
                    predicted = left
                elif kind == 3:
                    predicted = (left + up) >> 1
                else:
                    upper_left = previous[i - bpp] if i >= bpp else 0
                    p = left + up - upper_left
                    pa, pb, pc = abs(p - left), abs(p - up), abs(p - upper_left)
                    predicted = left if pa <= pb and pa <= pc else up if pb <= pc else upper_left
                out[i] = (out[i] + predicted) & 0xFF
            row = bytes(out)
        else:
            raise ValueError(f"PNG row {y} has the unknown filter {kind}")
        rows.append(row)
        previous = row
    return rows


@functools.lru_cache(maxsize=64)
def byte_pixels(depth, colours):
    """Each byte value of `depth`-bit palette indices to the RGBA pixels it packs, the leftmost
    from its high bits, `colours` (4 bytes each) giving each index its pixel; None for a byte
    holding an index past the palette. Pictures of a run share a few palettes: each table is
    made once."""
    per_byte = 8 // depth
    mask = (1 << depth) - 1
    count = len(colours) // 4

    def pixels(value):
        packed = [(value >> (8 - depth * (k + 1))) & mask for k in range(per_byte)]
        if max(packed) >= count:
            return None
        return b"".join(colours[4 * i:4 * i + 4] for i in packed)
    return [pixels(value) for value in range(256)]


def palette_pixels(rows, width, depth, colours):
    """A palette picture's rows as RGBA, `colours` (4 bytes each) giving each index its pixel;
    a row's padding bits are dropped."""
    table = byte_pixels(depth, colours)
    out = []
    for y, row in enumerate(rows):
        try:
            out.append(b"".join(map(table.__getitem__, row))[:4 * width])
        except TypeError:
            raise ValueError(f"PNG row {y} holds an index past the {len(colours) // 4} entries "
                             f"of its PLTE") from None
    return b"".join(out)


def pixels_of_png(png):
    """The pixels of a PNG file (bytes), as 8-bit RGBA: 4 bytes a pixel, rows top to bottom."""
    header, palette, alpha, data = None, None, b"", []
    for kind, chunk in chunks(png):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"PLTE":
            palette = chunk
        elif kind == b"tRNS":
            alpha = chunk
        elif kind == b"IDAT":
            data.append(chunk)
    if header is None:
        raise ValueError("PNG file has no IHDR")
    width, height, depth, colour, compression, filtering, interlace = header
    if colour not in SAMPLES or (colour != PALETTE and depth != 8) or \
            depth not in (1, 2, 4, 8) or compression or filtering or interlace:
        raise ValueError(f"a PNG this decoder does not read: colour type {colour}, depth "
                         f"{depth}, compression {compression}, filter method {filtering}, "
                         f"interlace {interlace}")
    if colour != PALETTE and alpha:
        raise ValueError("a PNG this decoder does not read: a transparent colour key")
    samples = SAMPLES[colour]
    rows = unfiltered(zlib.decompress(b"".join(data)), height,
                      (width * samples * depth + 7) // 8, max(1, samples * depth // 8))
    if colour == RGBA:
        return b"".join(rows)
    if colour == RGB:
        flat = b"".join(rows)
        out = bytearray(4 * width * height)
        for channel in range(3):
            out[channel::4] = flat[channel::3]
        out[3::4] = b"\xff" * (width * height)
        return bytes(out)
    if palette is None or len(palette) % 3:
        raise ValueError("palette PNG without a whole PLTE")
    colours = len(palette) // 3
    # Alpha 255 where tRNS gives none.
    opacity = alpha[:colours] + b"\xff" * (colours - len(alpha[:colours]))
    rgba = bytearray(4 * colours)
    for channel, values in enumerate((palette[0::3], palette[1::3], palette[2::3], opacity)):
        rgba[channel::4] = values
    return palette_pixels(rows, width, depth, bytes(rgba))
