#include "docking/sizebars/CDK3DTabViewDropTarget.h"

#include "docking/sizebars/CDK3DTabViewContainer.h"

DROPEFFECT CDK3DTabViewDropTarget::OnDragOver(CWnd* pWnd, COleDataObject*, DWORD, CPoint point) {
    auto* pContainer = DYNAMIC_DOWNCAST(CDK3DTabViewContainer, pWnd);
    if (!pContainer) return DROPEFFECT_NONE;
    TCHITTESTINFO hit{};
    hit.pt = point;
    const int nTab = pContainer->HitTest(&hit);
    if (nTab >= 0) pContainer->SetActivePageIndex(nTab);
    return DROPEFFECT_NONE;
}
