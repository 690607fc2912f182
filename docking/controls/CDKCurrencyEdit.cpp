#include "docking/controls/CDKCurrencyEdit.h"

IMPLEMENT_DYNAMIC(CDKCurrencyEdit, CDKNumericEdit)
