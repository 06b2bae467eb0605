// The extended vocabulary: the newer tags, value names and formats beyond the
// classic rows ("拡張情報を表示").  Off unless a scope turns it on; it holds
// for the current thread, so each analysis sets it for the whole of its run
// and every decoder it calls reads it.
#pragma once

namespace varnel {

bool ExtendedVocabulary() noexcept;

class ExtendedVocabularyScope {
public:
    explicit ExtendedVocabularyScope(bool on) noexcept;
    ~ExtendedVocabularyScope();
    ExtendedVocabularyScope(const ExtendedVocabularyScope&) = delete;
    ExtendedVocabularyScope& operator=(const ExtendedVocabularyScope&) = delete;

private:
    bool previous_;
};

}  // namespace varnel
