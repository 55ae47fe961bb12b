// The tips of the interview view's buttons; the page window and the
// pictures have none.
#include "interview/TaxView.h"
#include "platform/controls/ToolTip.h"

namespace {

const char* ButtonTip(UINT id)
{
    static const struct {
        UINT id;
        const char* tip;
    } tips[] = {
        {ID_TAXVIEW_ADVISOR, "Click here for expert tax advice"},
        {ID_TAXVIEW_DELETE, "Click to delete a form"},
        {ID_TAXVIEW_OPENSUPFORM, "Click to open a supporting form"},
        {ID_TAXVIEW_DETAILS, "Click to add supporting details to this field"},
        {ID_TAXVIEW_STEP[0], "Click to begin the Basic Information step"},
        {ID_TAXVIEW_STEP[1], "Click to begin the Life Events step"},
        {ID_TAXVIEW_STEP[2], "Click to begin the Federal Question and Answer step"},
        {ID_TAXVIEW_STEP[3], "Click to begin the State Question and Answer step"},
        {ID_TAXVIEW_STEP[4], "Click to begin the Review step"},
        {ID_TAXVIEW_STEP[5], "Click to begin the Filing step"},
        {ID_TAXVIEW_STEP[6], "Click to finish your tax return"},
    };
    for (const auto& t : tips)
        if (t.id == id)
            return t.tip;
    return nullptr;
}

// Continue moves to the next question on an interview page, else to the
// next alert.
const char* TipOnInterviewPage(UINT id)
{
    return id == ID_TAXVIEW_CONTINUE ? "Click here to move to the next question" : ButtonTip(id);
}

const char* TipOnOtherPage(UINT id)
{
    return id == ID_TAXVIEW_CONTINUE ? "Click here to move to the next Alert" : ButtonTip(id);
}

}  // namespace

INT_PTR CTaxView::OnToolHitTest(CPoint point, TOOLINFO* info) const
{
    return ChildToolHitTest(this, point, info, m_nPageKind == 2 ? TipOnInterviewPage : TipOnOtherPage);
}
