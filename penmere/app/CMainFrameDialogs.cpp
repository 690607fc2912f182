// The main frame's commands that ask through the template, solutions and folder dialogs: New from
// Template, Developer Solutions and Change Working Directory.

#include "penmere/app/CMainFrame.h"

#include "penmere/app/CDevSolutionsDlg.h"
#include "penmere/app/CFolderDialog.h"
#include "penmere/app/CNewFromTemplateDlg.h"
#include "penmere/app/editor_globals.h"
#include "penmere/app/resource_ids.h"
#include "penmere/app/template_index.h"

// The new document's view takes the template's text as it is made.
void CMainFrame::OnFileNewFromTemplate() {
    CNewFromTemplateDlg dlg(this);
    if (dlg.DoModal() != IDOK) return;
    SetPendingTemplate(dlg.m_strName.IsEmpty() ? CString() : GetTemplateFolder() + dlg.m_strName);
    AfxGetApp()->OnFileNew();
    // Should no view have been made, no later document takes the template.
    SetPendingTemplate("");
}

void CMainFrame::OnHelpDevSolutions() {
    CDevSolutionsDlg dlg(this);
    dlg.DoModal();
}

void CMainFrame::OnWorkDirChange() {
    CString folder = GetWorkingDir();
    CFolderDialog dlg(folder, "Select  working folder", this);
    if (dlg.DoModal() != IDOK) return;
    GetSettings().SetString(ResourceString(IDS_GENERAL), ResourceString(IDS_PROJECTDIR), folder);
    SaveSettings();
    FillWorkingDirList();
}
