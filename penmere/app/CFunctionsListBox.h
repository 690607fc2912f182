#pragma once
// CFunctionsListBox: the information pane's list of the active document's functions. A double
// click goes to the function; the context menu is the Functions menu.

#include "penmere/app/CPaneListBox.h"
#include "penmere/app/resource_ids.h"

class CFunctionsListBox : public CPaneListBox {
public:
    CFunctionsListBox() : CPaneListBox(ID_FUNCTIONS_GOTO, IDR_FUNCTIONS_MENU) {}
};
