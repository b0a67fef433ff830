#include "favourites/formula_index.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

namespace morvane {

namespace {

constexpr std::size_t kPiece = 4;
// A block of a list: its bytes, then the number of the next block.
constexpr std::size_t kBlockBytes = 32, kBlockData = kBlockBytes - sizeof(std::uint32_t);
constexpr std::size_t kPageBlocks = 1 << 15;
constexpr std::size_t kShortest = 1 << 8, kShorter = 1 << 16, kShort = 1 << 24;

// A byte inside a UTF-8 sequence, where the engine's instr() starts no match.
bool ContinuesCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The bit of a piece of one to three bytes.
std::size_t ShortPieceBit(std::string_view piece) {
  std::size_t code = 0;
  for (char c : piece) code = code << 8 | static_cast<unsigned char>(c);
  switch (piece.size()) {
    case 1: return code;
    case 2: return kShortest + code;
    default: return kShortest + kShorter + code;
  }
}

}  // namespace

FormulaIndex::FormulaIndex(std::size_t expectedBytes)
    // A bucket for about every 128 bytes: a bucket shared by a few kinds of
    // pieces costs less than one that misses the processor's cache.
    : bucketBits_(std::clamp(static_cast<int>(std::bit_width(expectedBytes / 128)), 12, 22)),
      buckets_(std::size_t{1} << bucketBits_),
      shortPieces_(kShortest + kShorter + kShort) {}

std::size_t FormulaIndex::BucketOf(std::string_view text, std::size_t at) const {
  std::uint32_t piece;
  std::memcpy(&piece, text.data() + at, kPiece);
  return (piece * 0x9E3779B1u) >> (32 - bucketBits_);
}

std::uint8_t* FormulaIndex::Block(std::uint32_t block) const {
  return pages_[block / kPageBlocks].get() + block % kPageBlocks * kBlockBytes;
}

void FormulaIndex::Append(Bucket& bucket, std::uint8_t byte) {
  if (bucket.lastBlock == 0 || bucket.lastBlockUsed == kBlockData) {
    const std::uint32_t block = blockCount_++;
    if (block / kPageBlocks == pages_.size())
      pages_.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(kPageBlocks * kBlockBytes));
    if (bucket.lastBlock == 0)
      bucket.firstBlock = block;
    else
      std::memcpy(Block(bucket.lastBlock) + kBlockData, &block, sizeof block);
    bucket.lastBlock = block;
    bucket.lastBlockUsed = 0;
  }
  Block(bucket.lastBlock)[bucket.lastBlockUsed++] = byte;
}

void FormulaIndex::Add(std::string_view folded) {
  texts_ += folded;
  ends_.push_back(texts_.size());
  const auto id = static_cast<std::uint32_t>(ends_.size());
  for (std::size_t at = 0; at < folded.size(); ++at)
    if (at == 0 || !ContinuesCharacter(folded[at]))
      for (std::size_t length = 1; length < kPiece && at + length <= folded.size(); ++length)
        shortPieces_[ShortPieceBit(folded.substr(at, length))] = true;
  // The buckets lie far apart in memory: all of them are asked for before
  // the first is used, so that they arrive together.
  slots_.clear();
  for (std::size_t at = 0; at + kPiece <= folded.size(); ++at) {
    slots_.push_back(BucketOf(folded, at));
    __builtin_prefetch(&buckets_[slots_.back()]);
  }
  for (std::size_t slot : slots_) {
    Bucket& bucket = buckets_[slot];
    if (bucket.lastId == id) continue;  // listed already under this bucket
    std::uint32_t step = id - bucket.lastId;
    for (; step >= 0x80; step >>= 7) Append(bucket, static_cast<std::uint8_t>(step | 0x80));
    Append(bucket, static_cast<std::uint8_t>(step));
    bucket.lastId = id;
    ++bucket.count;
  }
}

std::vector<std::uint32_t> FormulaIndex::Ids(const Bucket& bucket) const {
  std::vector<std::uint32_t> ids;
  ids.reserve(bucket.count);
  std::uint32_t id = 0, step = 0;
  int shift = 0;
  for (std::uint32_t block = bucket.firstBlock; block != 0;) {
    const std::uint8_t* data = Block(block);
    const std::size_t used = block == bucket.lastBlock ? bucket.lastBlockUsed : kBlockData;
    for (std::size_t k = 0; k < used; ++k) {
      step |= static_cast<std::uint32_t>(data[k] & 0x7F) << shift;
      shift += 7;
      if (data[k] & 0x80) continue;
      ids.push_back(id += step);
      step = 0;
      shift = 0;
    }
    if (block == bucket.lastBlock) break;
    std::memcpy(&block, data + kBlockData, sizeof block);
  }
  return ids;
}

bool FormulaIndex::Holds(std::uint32_t id, std::string_view folded) const {
  const std::size_t begin = id == 1 ? 0 : ends_[id - 2];
  const std::string_view text = std::string_view(texts_).substr(begin, ends_[id - 1] - begin);
  // A formula that begins inside a character matches only at a text's start.
  if (ContinuesCharacter(folded.front())) return text.starts_with(folded);
  return text.find(folded) != std::string_view::npos;
}

bool FormulaIndex::Contains(std::string_view folded) const {
  if (folded.size() < kPiece) return shortPieces_[ShortPieceBit(folded)];
  // The two rarest buckets of the formula's pieces.
  const Bucket* rarest = nullptr;
  const Bucket* next = nullptr;
  for (std::size_t at = 0; at + kPiece <= folded.size(); ++at) {
    const Bucket* bucket = &buckets_[BucketOf(folded, at)];
    if (bucket == rarest || bucket == next) continue;
    if (!rarest || bucket->count < rarest->count) {
      next = rarest;
      rarest = bucket;
    } else if (!next || bucket->count < next->count) {
      next = bucket;
    }
    if (rarest->count == 0) return false;
  }
  std::vector<std::uint32_t> candidates = Ids(*rarest);
  if (next) {
    const std::vector<std::uint32_t> also = Ids(*next);
    std::vector<std::uint32_t> both;
    std::ranges::set_intersection(candidates, also, std::back_inserter(both));
    candidates = std::move(both);
  }
  return std::ranges::any_of(candidates, [&](std::uint32_t id) { return Holds(id, folded); });
}

}  // namespace morvane
