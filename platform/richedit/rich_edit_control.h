#pragma once
// The rich-edit control behind the window classes "RICHEDIT" and "RichEdit20A": the message
// protocol over a RichTextModel. Every change goes through replaceRange, which announces it with
// EN_PROTECTED (when it touches protected text) before the model changes, and with EN_CHANGE and
// EN_SELCHANGE after, before the causing message returns.

#include "platform/win/richedit.h"
#include "platform/win/richedit_runs.h"
#include "platform/com/comptr.h"
#include "platform/richedit/rich_text_model.h"
#include "platform/richedit/text_document.h"
#include "platform/richedit/undo_history.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pm::richedit {

class RichEditView;

class RichEditControl {
public:
    RichEditControl(HWND hwnd, bool legacy, DWORD style);
    ~RichEditControl();

    LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam);

    RichTextModel& model() { return m_model; }
    HWND hwnd() const { return m_hwnd; }
    bool legacy() const { return m_legacy; }
    DWORD style() const { return m_style; }

    // Positions as the client counts them, and back.
    LONG toClient(int pos) const { return m_legacy ? m_model.legacyFromCompact(pos) : pos; }
    int toModel(LONG cp) const {
        if (cp < 0) return m_model.length();
        return m_legacy ? m_model.compactFromLegacy(cp)
                        : m_model.validPosition(std::min<LONG>(cp, m_model.length()));
    }
    LONG clientLength() const { return m_legacy ? m_model.legacyLength() : m_model.length(); }
    // A client position with the model position toModel gives; exact when toClient gives the
    // client position back from it, so that it need not be converted again.
    struct ClientPlace {
        int pos = -1;
        LONG client = 0;
        bool exact = false;
    };
    ClientPlace fromClient(LONG cp) const {
        if (cp < 0) return ClientPlace{m_model.length(), cp};
        if (!m_legacy) {
            const int pos = m_model.validPosition(std::min<LONG>(cp, m_model.length()));
            return ClientPlace{pos, cp, pos == cp};
        }
        bool exact = false;
        const int pos = m_model.compactFromLegacy(cp, &exact);
        return ClientPlace{pos, cp, exact};
    }

    // Where the selection goes after a change.
    enum class Placement {
        After,     // the caret after the new text
        Start,     // the caret at the start of the text
        SelectNew, // the new text selected
    };

    // The one way text changes. cause/wParam/lParam name the message for EN_PROTECTED. The new
    // text takes `format`. Returns false when the change was refused or did not fit whole.
    bool replaceRange(UINT cause, WPARAM wParam, LPARAM lParam, int from, int to, std::string_view text,
                      FormatId format, bool canUndo, Placement placement = Placement::After);
    // Sets the selection, telling the parent with EN_SELCHANGE when it changed.
    void setSelection(int anchor, int caret);
    // setSelection from client positions, each converted once.
    void setSelection(const ClientPlace& anchor, const ClientPlace& caret);
    // Sets the selection and scrolls the caret into view (user actions).
    void moveSelection(int anchor, int caret);

    // Keyboard and clipboard operations of the user.
    void typeChar(UINT ch, LPARAM lParam);
    void keyDown(UINT vk, LPARAM lParam);
    void cut();
    void copy();
    void paste(UINT cause);
    // Text dropped from another window at pos: a paste there, taken whole or not at all (the
    // text limit), as one undo step, leaving the dropped text selected. False when refused.
    bool takeDroppedText(int pos, std::string_view text);
    void clear(UINT cause);
    bool readOnly() const { return m_readOnly; }
    void beep();

    // Format changes and queries over a range, for the message handlers and the text object model.
    void formatRange(int from, int to, const CHARFORMATA& cf);
    // The first run's format, with the mask bits of attributes that vary over [from, to) cleared.
    CHARFORMATA formatOfRange(int from, int to) const;
    // [start of the first visible line, end of the last visible line).
    std::pair<int, int> visibleRange();
    // Applies the selection format changes that wait (see queueSelectionFormat); anything that
    // reads the formats or changes the text calls it first.
    void applyPendingFormats();
    void suspendUndo(bool suspended) { m_undo.setSuspended(suspended); }
    // EN_LINK for a mouse message over link text at pos: true when the parent handled it.
    bool notifyLink(UINT msg, WPARAM wParam, LPARAM lParam, int pos);

private:
    // Messages.
    LRESULT getSel(WPARAM wParam, LPARAM lParam);
    LRESULT setSel(LONG start, LONG end);
    LRESULT exSetSel(const CHARRANGE* range);
    LRESULT replaceSel(WPARAM canUndo, LPCSTR text);
    LRESULT setText(LPCSTR text);
    LRESULT getText(WPARAM size, LPSTR buffer);
    LRESULT getTextRange(TEXTRANGEA* range);
    LRESULT getSelText(LPSTR buffer);
    LRESULT getTextLengthEx(const GETTEXTLENGTHEX* info);
    LRESULT lineIndex(WPARAM line);
    LRESULT lineLength(WPARAM pos);
    LRESULT lineFromChar(LPARAM pos);
    LRESULT getLine(WPARAM line, LPSTR buffer);
    LRESULT findText(WPARAM flags, FINDTEXTEXA* find, bool extended);
    LRESULT findAllText(WPARAM flags, const FindAllText* find);
    LRESULT charIndex(WPARAM direction, LPARAM value) const;
    LRESULT setCharFormat(WPARAM scope, const CHARFORMATA* cf);
    LRESULT setFormatRuns(const CharFormatRuns* runs);
    // A format change of [from, to) after every one waiting, queued to be applied with them in one
    // pass: callers who colour a text selection by selection pay for a look-up, a split and an
    // invalidation once, not for each. False when it must be applied now.
    bool queueSelectionFormat(int from, int to, const CHARFORMATA& cf);
    // The index of cf among the waiting formats, added when new; -1 when too many differ.
    int pendingFormatIndex(const CHARFORMATA& cf);
    struct PendingFormat {
        int from;
        int to;
        int format; // its index in m_pendingFormats
    };
    // Many waiting changes merged with the runs in one pass that builds them again; answers the
    // stretch that changed.
    std::pair<int, int> mergePendingFormats(const std::vector<PendingFormat>& pending,
                                            const std::vector<CHARFORMATA>& formats);
    LRESULT getFormatRuns(const GetCharFormatRuns* get) const;
    // The pieces of runs given in client positions from model position from, in model lengths
    // (a break the 1.0 control counts as two goes with the run its first half is in).
    std::vector<FormattedPiece> modelPieces(int from, const CharFormatRuns& runs) const;
    // The pieces from from in the formats each run's format and its piece's make.
    std::vector<FormattedPiece> formatPieces(int from, std::vector<FormattedPiece> pieces,
                                             const CharFormatRuns& runs);
    // The same where every format sets every attribute: the pieces, in place, each in its format.
    std::vector<FormattedPiece> formatWholePieces(std::vector<FormattedPiece> pieces,
                                                  const CharFormatRuns& runs);
    LRESULT getCharFormat(WPARAM scope, CHARFORMATA* cf);
    LRESULT setParaFormat(const PARAFORMAT* pf);
    LRESULT getParaFormat(PARAFORMAT* pf);
    LRESULT streamIn(WPARAM format, EDITSTREAM* stream);
    LRESULT loadRtf(EDITSTREAM* stream, std::size_t cap);
    bool sameText(int from, int to, std::string_view stored) const;
    LRESULT restyleSelection(int from, int to, const std::vector<FormattedPiece>& pieces);
    LRESULT streamOut(WPARAM format, EDITSTREAM* stream);
    LRESULT limitText(LPARAM limit);
    LRESULT setOptions(WPARAM op, LPARAM options);
    LRESULT undo();
    LRESULT redo();

    // Notifications.
    // EN_MSGFILTER for the key and mouse events asked for: true when the parent swallowed it.
    bool filterInput(UINT& msg, WPARAM& wParam, LPARAM& lParam);
    bool announceProtected(UINT cause, WPARAM wParam, LPARAM lParam, int from, int to);
    bool touchesProtected(int from, int to) const;
    void notifyChange();
    void notifySelChange();
    // The same for the selection anchor-caret, given places whose client positions are known
    // already (those a client asked for).
    void notifySelChange(int anchor, int caret, const ClientPlace& knownA, const ClientPlace& knownB);
    // toClient, answered from the known places when pos is one of them.
    LONG clientOf(int pos, const ClientPlace& knownA, const ClientPlace& knownB) const {
        if (knownA.exact && knownA.pos == pos) return knownA.client;
        if (knownB.exact && knownB.pos == pos) return knownB.client;
        return toClient(pos);
    }
    // EN_CHANGE, then EN_SELCHANGE when the change moved the selection from where it was last told.
    void notifyChangeAndSelection();
    LRESULT notifyParent(NMHDR& header, UINT code);

    // Helpers.
    std::string clientText(int from, int to, bool crLf) const;
    FormatId applyCharFormat(FormatId base, const CHARFORMATA& cf);
    FormatId makeCharFormat(FormatId base, const CHARFORMATA& cf);
    void fillCharFormat(const RunFormat& f, CHARFORMATA& cf) const;
    int wordStart(int pos) const;
    int wordEnd(int pos) const;
    int limitRoomFor(int from, int to) const;
    // Whether stored text fits in place of [from, to) under the text limit; when not, beeps and
    // tells the parent (EN_MAXTEXT).
    bool fitsLimit(int from, int to, std::string_view stored);
    // Client positions taken by stored text (a break is two in the 1.0 control).
    int clientSize(std::string_view stored) const;
    // Replaces [from, to) by stored text once every check is done: undo, model, notifications.
    void applyChange(int from, int to, std::string_view stored, FormatId format, bool canUndo, bool typing,
                     Placement placement = Placement::After);
    // The same for stored text with runs of its own, as one undo step, selecting [selStart, selEnd).
    void applyFormattedChange(int from, int to, const std::string& stored,
                              const std::vector<FormattedPiece>& runs, int selStart, int selEnd);
    void setRuns(int pos, const std::vector<FormattedPiece>& runs);

    HWND m_hwnd;
    bool m_legacy;
    DWORD m_style;
    RichTextModel m_model;
    UndoHistory m_undo;
    DWORD m_eventMask = 0;
    LONG m_limit = 32767;
    bool m_readOnly = false;
    bool m_overwrite = false;
    bool m_modified = false;
    DWORD m_options = 0;
    COLORREF m_background = 0;
    bool m_systemBackground = true;
    FormatId m_insertionFormat = -1; // a format set on the empty selection, until the caret moves
    struct AppliedFormat {
        FormatId base = -1;
        CHARFORMATA cf{};
        FormatId result = -1;
    };
    std::array<AppliedFormat, 16> m_applied; // formats applyCharFormat made last
    // Format changes waiting, in ascending order, and the CHARFORMATs they apply.
    std::vector<PendingFormat> m_pending;
    std::vector<CHARFORMATA> m_pendingFormats;
    int m_lastNotifiedAnchor = 0;
    int m_lastNotifiedCaret = 0;
    PARAFORMAT m_para{};
    RichEditView* m_view;
    pm::ComPtr<TextDocument> m_document;
    friend class RichEditView;
};

} // namespace pm::richedit
