// Bytes between the engine and the page's zip (js/carry.js), each file as its name, a NUL, four bytes of length and its bytes.
#include "web/Carry.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "store/CarriedSet.h"

namespace numabe::web {
namespace {

// clang-format off
EM_ASYNC_JS(void, numabe_carry_offer, (const char* packed, int length), {
  const bytes = HEAPU8.slice(packed, packed + length);
  const files = [];
  for (let at = 0; at < bytes.length;) {
    // One record for a file "a" of 3 bytes: the NUL is at 1, the length at 2 to 5, the bytes at 6
    // to 8, and the next record starts at 1 + 5 + 3 = 9.
    let nul = at;
    while (bytes[nul] !== 0) nul++;
    const name = new TextDecoder().decode(bytes.subarray(at, nul));
    // The final true reads the low byte first, as OfferZip writes it. bytes is a copy with its own
    // buffer, so offsets in the two agree.
    const size = new DataView(bytes.buffer).getUint32(nul + 1, true);
    files.push({ name: name, bytes: bytes.slice(nul + 5, nul + 5 + size) });
    at = nul + 5 + size;
  }
  await NumabePage.carry.download(files);
});

// Gives the listing as UTF-8 text with a closing NUL, in a block that PickedSet frees, and returns
// the listing's kind.
EM_JS(int, numabe_carry_listing, (char** out), {
  const listed = NumabePage.carry.listing();
  const bytes = new TextEncoder().encode(listed.text);
  const buffer = _malloc(bytes.length + 1);
  HEAPU8.set(bytes, buffer);
  HEAPU8[buffer + bytes.length] = 0;
  HEAPU32[out >> 2] = buffer;
  return listed.kind;
});

// Packs the picked files in the layout OfferZip uses and returns the total length. Without files
// it returns -1 and leaves out unset, so the caller must test the result before using the pointer.
EM_ASYNC_JS(int, numabe_carry_files, (char** out), {
  const files = await NumabePage.carry.files();
  if (!files) return -1;
  const parts = [];
  let length = 0;
  for (const f of files) {
    const name = new TextEncoder().encode(f.name);
    const size = new Uint8Array(4);
    new DataView(size.buffer).setUint32(0, f.bytes.length, true);
    parts.push(name, new Uint8Array([0]), size, f.bytes);
    // The 5 is the NUL and the four length bytes.
    length += name.length + 5 + f.bytes.length;
  }
  const buffer = _malloc(length + 1);
  let at = buffer;
  for (const p of parts) { HEAPU8.set(p, at); at += p.length; }
  HEAPU32[out >> 2] = buffer;
  return length;
});

EM_JS(void, numabe_carry_reload, (), { location.reload(); });
// clang-format on

CarriedSet Refused(CarryFault fault) { return CarriedSet{{}, CarryRefusal{fault, ""}}; }

}  // namespace

// Packs the files into one block, since only a pointer and a length cross into the page. A name
// must hold no NUL, which would end it early; the bytes may, because their length is given.
void OfferZip(const std::vector<CarriedFile>& files) {
  std::string packed;
  for (const CarriedFile& f : files) {
    packed += f.name;
    packed += '\0';
    const auto n = static_cast<std::uint32_t>(f.bytes.size());
    // Low byte first: 300 is 0x012C and is written as 2C 01 00 00.
    for (int i = 0; i < 4; ++i) packed += static_cast<char>((n >> (8 * i)) & 0xff);
    packed += f.bytes;
  }
  numabe_carry_offer(packed.data(), static_cast<int>(packed.size()));
}

CarriedSet PickedSet() {
  char* text = nullptr;
  const int kind = numabe_carry_listing(&text);
  std::vector<CarriedEntry> entries;
  // The listing has two lines for an entry, the name and the size, each ended by a newline:
  // "a\n12\n" gives the name "a" and the size 12. An entry lacking either newline ends the loop
  // and is not added.
  for (const char* at = text; at && *at;) {
    const char* nameEnd = std::strchr(at, '\n');
    if (!nameEnd) break;
    const char* sizeEnd = std::strchr(nameEnd + 1, '\n');
    if (!sizeEnd) break;
    entries.push_back(CarriedEntry{std::string(at, nameEnd), std::strtoull(nameEnd + 1, nullptr, 10)});
    at = sizeEnd + 1;
  }
  std::free(text);
  if (kind < 0) return Refused(CarryFault::Damaged);
  // The judgement needs only names and sizes, so a refused set never has its contents fetched.
  if (auto refusal = CarriedEntriesRefusal(entries)) return CarriedSet{{}, refusal};

  char* packed = nullptr;
  const int length = numabe_carry_files(&packed);
  if (length < 0) return Refused(CarryFault::Damaged);
  CarriedSet set;
  // Built with the length, because the block has NULs after the names and maybe within the bytes.
  const std::string bytes(packed, static_cast<std::size_t>(length));
  std::free(packed);
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t nul = bytes.find('\0', at);
    // The NUL and all four length bytes must be present before they are read; a cut record refuses
    // the whole set, including the files already unpacked.
    if (nul == std::string::npos || nul + 5 > bytes.size()) return Refused(CarryFault::Damaged);
    std::uint32_t n = 0;
    // The cast to unsigned char keeps a byte of 0x80 or more from being sign-extended and filling
    // the higher bits.
    for (int i = 0; i < 4; ++i) n |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[nul + 1 + i])) << (8 * i);
    if (nul + 5 + n > bytes.size()) return Refused(CarryFault::Damaged);
    set.files.push_back(CarriedFile{bytes.substr(at, nul - at), bytes.substr(nul + 5, n)});
    at = nul + 5 + n;
  }
  return set;
}

void ReloadPage() { numabe_carry_reload(); }

}  // namespace numabe::web
