#include "editor/ColouringSource.h"

#include "editor/CHHFormater.h"

namespace hh {

BOOL ColouringSource::ColourWith(CHHFormater* formater, const char16_t* text, int length, WORD* tokens) {
    if (!formater) return FALSE;
    formater->ColorizeText(text, length, tokens);
    return TRUE;
}

void ColouringSource::ScanWith(CHHFormater* formater, const char16_t* text, int length,
                               CHHCommentMarkerArray& list, BOOL inComment) {
    if (formater) formater->ScanBlockComments(text, length, list, inComment);
}

} // namespace hh
