/*
 * Keeps one flag per thread. Each scope sets it and its destructor restores the earlier value, so
 * nested scopes unwind in reverse order.
 */
#include "core/vocabulary.h"

namespace varnel {

namespace {
thread_local bool extendedVocabulary = false;
}  // namespace

bool ExtendedVocabulary() noexcept { return extendedVocabulary; }

ExtendedVocabularyScope::ExtendedVocabularyScope(bool on) noexcept : previous_(extendedVocabulary) {
    extendedVocabulary = on;
}

ExtendedVocabularyScope::~ExtendedVocabularyScope() { extendedVocabulary = previous_; }

}  // namespace varnel
