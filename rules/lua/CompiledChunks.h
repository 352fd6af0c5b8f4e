#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace gloomward {

// Bytecode of chunks this process compiled from text, by chunk name and text, so that a text run
// again (the same effect in every attribute computation, the same query every step of a fight) is
// not parsed again. Holds at most MAX_CHUNKS chunks and MAX_BYTES bytes of names, texts and
// bytecode; the least recently used goes first. Any thread.
class CompiledChunks {
 public:
  static constexpr size_t MAX_CHUNKS = 512;
  static constexpr size_t MAX_BYTES = size_t{4} << 20;

  // Null when the chunk is not kept.
  static std::shared_ptr<const std::string> find(const std::string& chunkName, std::string_view text);
  static void keep(const std::string& chunkName, std::string_view text, std::string bytecode);
  // Chunks kept now.
  static size_t size();
};

}  // namespace gloomward
