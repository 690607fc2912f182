// The view's document commands: showing the file in the browser, handing it to the web-page
// editor, reloading it from disk and going to a line.

#include "penmere/app/CEditMDIView.h"

#include "penmere/core/file_helpers.h"
#include "penmere/app/CEditMDIDoc.h"
#include "penmere/app/CInputDlg.h"
#include "penmere/app/CLinkFailedDlg.h"
#include "penmere/app/CMainFrame.h"
#include "penmere/app/editor_globals.h"
#include "penmere/app/resource_ids.h"
#include "penmere/core/program_registration.h"
#include "penmere/core/window_helpers.h"

#include <algorithm>
#include <cstdlib>

namespace {

// JavaScript files are neither shown in the browser nor handed over: the name ends in ".js".
bool isJavaScriptFile(CString path) {
    path.MakeLower();
    return path.GetLength() >= 3 && path.Right(3) == ".js";
}

} // namespace

CString CEditMDIView::fileToShow() {
    CEditMDIDoc* doc = GetDocument();
    short saveFirst = 1;
    GetSettings().GetInt(ResourceString(IDS_INIT), ResourceString(IDS_SAVEONCOMPILE), saveFirst);
    // A save that failed or was cancelled shows nothing: the file would not be what the user sees.
    if (saveFirst != 0 && doc->IsModified() && !doc->DoFileSave()) return {};
    const CString path = doc->GetPathName();
    if (path.IsEmpty() || !FileExists(path) || isJavaScriptFile(path)) return {};
    return path;
}

void CEditMDIView::OnViewInBrowser() {
    const CString path = fileToShow();
    if (!path.IsEmpty()) OpenWithDesktop(m_hWnd, path);
}

void CEditMDIView::OnWebPageEditor() {
    const CString path = fileToShow();
    if (path.IsEmpty()) return;
    CWnd* main = AfxGetMainWnd();
    if (HandFileToProgram("Sarrowby", main ? main->m_hWnd : m_hWnd, kCopyDataOpen, path, 0)) return;
    CLinkFailedDlg failed(this);
    failed.DoModal();
}

// The file's text replaces the one shown as one undo step: Ctrl+Z gives back the text before the
// reload, unsaved edits included, and Ctrl+Y the file's text again. A file that cannot be read
// leaves the document as it was, its modified mark included.
void CEditMDIView::ReloadDocument() {
    CEditMDIDoc* doc = GetDocument();
    const CString path = doc->GetPathName();
    if (path.IsEmpty() || !FileExists(path)) return;
    const BOOL wasModified = doc->IsModified();
    m_bReadAsEdit = TRUE;
    const BOOL read = doc->OnOpenDocument(path);
    m_bReadAsEdit = FALSE;
    if (!read) {
        doc->SetModifiedFlag(wasModified);
        return;
    }
    GetEditCtrl()->SetModified(FALSE);
    // The Functions list shows the active document's headings: those of the text read again.
    auto* frame = DYNAMIC_DOWNCAST(CMainFrame, GetMainWindow());
    if (frame && GetActiveEditView() == this) frame->RebuildFunctionsList(this, TRUE);
}

// Edits not saved yet are lost only when the user says so.
void CEditMDIView::OnReload() {
    CEditMDIDoc* doc = GetDocument();
    if (doc->IsModified() && !doc->GetPathName().IsEmpty()) {
        CString question;
        question.Format("%s\nhas changes that are not saved.\n\nReload it and lose the changes made here?",
                        static_cast<LPCSTR>(doc->GetPathName()));
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    }
    ReloadDocument();
}

void CEditMDIView::OnGoToLine() {
    CInputDlg prompt("Enter line number to go to", "1", this);
    if (prompt.DoModal() != IDOK) return;
    // A number outside the text (or no number) goes to the nearest line there is.
    const int last = std::max(0, m_pEdit->GetLineCount() - 1);
    const int line = std::clamp(std::atoi(prompt.m_strText) - 1, 0, last);
    m_pEdit->GoToLine(line, 0);
    m_pEdit->SetFocus();
}
