#include "docking/sizebars/CDKFrameWndSizeDock.h"

#include "docking/sizebars/CDKSizeControlBar.h"

IMPLEMENT_DYNCREATE(CDKFrameWndSizeDock, CFrameWnd)

CDKFrameWndSizeDock::~CDKFrameWndSizeDock() {
    CDKSizeControlBar::DeleteAutoDeleteBars(this);
}
