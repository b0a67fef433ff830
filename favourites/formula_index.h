// formula_index.h: whether a formula is saved already, answered in memory
// for a bulk save.
//
// A plan counts as saved when a stored formula contains its formula, ASCII
// letters folded as the engine's lower() folds them. Asked of the database,
// each plan reads the whole table, so a bulk save of n plans into a table of
// n took time in n squared. A bulk save of more than a few plans builds
// this index once over the table's folded formulas and adds each formula
// it stores; a question then costs about the length of its formula.
//
// The question is "does any stored text contain this one?", asked of a set
// that grows while it is asked. A suffix automaton answers it in as many
// steps as the question has bytes, whatever the texts, but takes some fifty
// bytes for each stored byte. Here every stored text is listed under each
// of its 4-byte pieces instead: a text that contains q holds every piece of
// q, so only the texts listed under both of q's two rarest pieces can
// contain it, and each of those is searched. The search's formulas (digits
// and seven letters at random, tens of bytes each) spread their pieces over
// tens of thousands of kinds, so those lists stay short; only texts made of
// a handful of repeated characters would make them long. A list holds its
// ids as differences in 7-bit groups, and the index with its texts takes
// about four bytes for each stored byte. Questions of one to three bytes
// are answered from a bitmap of every such piece.
#ifndef MORVANE_FAVOURITES_FORMULA_INDEX_H
#define MORVANE_FAVOURITES_FORMULA_INDEX_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

class FormulaIndex {
 public:
  // expectedBytes: about how much text the index will hold, which sizes its
  // table of pieces once.
  explicit FormulaIndex(std::size_t expectedBytes);

  // Adds a stored formula, folded.
  void Add(std::string_view folded);

  // Whether an added formula contains the folded, non-empty formula, by the
  // engine's instr(): a match may start only where a character starts (a
  // byte that does not continue a UTF-8 sequence) or at a text's first byte.
  bool Contains(std::string_view folded) const;

 private:
  // The texts listed under the pieces of one bucket, in the order added:
  // each id less the one before, in 7-bit groups, in a chain of blocks.
  struct Bucket {
    std::uint32_t lastId = 0;  // ids count from 1
    std::uint32_t count = 0;
    std::uint32_t firstBlock = 0;  // 0: none yet
    std::uint32_t lastBlock = 0;
    std::uint8_t lastBlockUsed = 0;
  };

  std::size_t BucketOf(std::string_view text, std::size_t at) const;
  std::uint8_t* Block(std::uint32_t block) const;
  void Append(Bucket& bucket, std::uint8_t byte);
  std::vector<std::uint32_t> Ids(const Bucket& bucket) const;
  bool Holds(std::uint32_t id, std::string_view folded) const;

  std::string texts_;
  std::vector<std::size_t> ends_;  // where text id k ends, at k - 1
  int bucketBits_;
  std::vector<Bucket> buckets_;
  // Block b in page b / kPageBlocks; block 0 is never used. Pages, not one
  // growing array, so that growing never copies the lists.
  std::vector<std::unique_ptr<std::uint8_t[]>> pages_;
  std::uint32_t blockCount_ = 1;
  std::vector<bool> shortPieces_;  // every piece of one to three bytes that a match may start with
  std::vector<std::size_t> slots_;  // the buckets of the text being added
};

}  // namespace morvane

#endif
