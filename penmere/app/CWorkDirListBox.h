#pragma once
// CWorkDirListBox: the information pane's list of the working folder's files. A double click opens
// the file; the context menu is the Working Dir menu.

#include "penmere/app/CPaneListBox.h"
#include "penmere/app/resource_ids.h"

class CWorkDirListBox : public CPaneListBox {
public:
    CWorkDirListBox() : CPaneListBox(ID_WORKDIR_OPEN, IDR_WORKDIR_MENU) {}
};
