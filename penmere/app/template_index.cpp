// The template files and their descriptions.

#include "penmere/app/template_index.h"

#include "penmere/core/CDirList.h"
#include "penmere/core/file_helpers.h"
#include "penmere/app/editor_globals.h"
#include "penmere/app/resource_ids.h"

CString GetTemplateFolder() {
    return GetAppDirectory() + "Template/";
}

void ListTemplates(CListBox& list) {
    CStringList names;
    CDirList lister;
    lister.ListFiles(names, "*.*", GetTemplateFolder());
    for (POSITION pos = names.GetHeadPosition(); pos;)
        list.AddString(names.GetNext(pos));
}

CString GetTemplateDescriptionsPath() {
    return GetAppDirectory() + "Template.ini";
}

void LoadTemplateDescriptions(CIniFile& descriptions) {
    descriptions.Load(GetTemplateDescriptionsPath());
}

CString GetTemplateDescription(const CIniFile& descriptions, LPCTSTR lpszName) {
    CString description;
    if (!descriptions.GetString(ResourceString(IDS_TEMPLATE_DESCRIPTION), lpszName, description))
        description.Empty();
    return description;
}

void SetTemplateDescription(CIniFile& descriptions, LPCTSTR lpszName, LPCTSTR lpszDescription) {
    descriptions.SetString(ResourceString(IDS_TEMPLATE_DESCRIPTION), lpszName, lpszDescription);
}

CString GetSelectedText(const CListBox& list) {
    CString text;
    const int index = list.GetCurSel();
    if (index >= 0) list.GetText(index, text);
    return text;
}
