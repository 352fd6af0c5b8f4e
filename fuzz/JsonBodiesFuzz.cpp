// Every JSON body a route reads, fed arbitrary bytes; the first byte picks the reader. A reader
// answers a record or refuses with 400, and a record it accepted reads back unchanged from its
// own wire form (the store keeps records so). Anything else stops the run: a crash, another
// exception, another status.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "model/Auth.h"
#include "model/Inventory.h"
#include "model/Json.h"
#include "model/Skill.h"
#include "server/http/JsonBody.h"

namespace {

using namespace gloomward;
using namespace gloomward::server;

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "%s\n", why.c_str());
  std::abort();
}

template <typename Record>
void readAndReadAgain(const std::string& body) {
  Record record;
  try {
    record = readBody<Record>(body, "a record");
  } catch (const HttpRefusal& refusal) {
    if (refusal.status() != 400) fail("Refused with " + std::to_string(refusal.status()) + ": " + refusal.what());
    return;
  }
  const Json written = record;
  const std::string text = written.dump();
  try {
    if (Json(readBody<Record>(text, "a record")) != written) fail("Read back differently: " + text);
  } catch (const HttpRefusal& refusal) {
    fail("Its own wire form " + text + " was refused: " + refusal.what());
  }
}

struct Reader {
  char letter;  // what the corpus files start with
  void (*read)(const std::string& body);
};

// The record of each route that reads a body.
constexpr Reader READERS[] = {
    {'a', &readAndReadAgain<RequestAuth>},                      // POST "/auth"
    {'n', &readAndReadAgain<RequestNewVerificationCode>},       // POST "/auth/new_verification_code"
    {'v', &readAndReadAgain<RequestValidateVerificationCode>},  // POST "/auth/validate_verification_code"
    {'b', &readAndReadAgain<Builds>},                           // POST "/chars/builds"
    {'i', &readAndReadAgain<Inventory>},                        // POST "/inventory"
};

const Reader& readerFor(uint8_t first) {
  for (const auto& reader : READERS) {
    if (reader.letter == static_cast<char>(first)) return reader;
  }
  return READERS[first % std::size(READERS)];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  readerFor(data[0]).read(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  return 0;
}
