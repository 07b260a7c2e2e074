// The two checksums of zlib that the picture code calls, for the web build,
// which has no zlib: crc32 (PNG chunks) and adler32 (zlib streams), with
// zlib's names, types and results.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

typedef unsigned char Bytef;
typedef unsigned int uInt;
typedef unsigned long uLong;

// The CRC-32 of `length` bytes continued from `crc` (0 to start); a null
// `bytes` gives the start value, 0.
uLong crc32(uLong crc, const Bytef* bytes, uInt length);
// The Adler-32 of `length` bytes continued from `adler` (1 to start); a null
// `bytes` gives 1.
uLong adler32(uLong adler, const Bytef* bytes, uInt length);

#ifdef __cplusplus
}
#endif
