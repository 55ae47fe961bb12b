// Recorded calls: what a recording DC (or any DC told to record) keeps of
// each call, and the calls' text form.
#include <algorithm>

#include "platform/gdi/DC.h"
#include "platform/gdi/DCImpl.h"

// Arguments come first and the text last, in quotes, so TextOut with 3, 5 and Hi reads
// TextOut(3,5,"Hi").
CString CDrawCall::ToString() const
{
    CString out = name;
    out += '(';
    bool first = true;
    for (LONG a : args) {
        if (!first)
            out += ',';
        first = false;
        out.AppendFormat("%d", static_cast<int>(a));
    }
    // hasText decides, not the text's length, so a call made with empty text still shows its pair
    // of quotes.
    if (hasText) {
        if (!first)
            out += ',';
        out += '"';
        out += text;
        out += '"';
    }
    out += ')';
    return out;
}

void CDC::Impl::Rec(const char* name, std::initializer_list<LONG> args)
{
    CDrawCall c;
    c.name = name;
    c.args.assign(args.begin(), args.end());
    calls.push_back(std::move(c));
}

void CDC::Impl::RecText(const char* name, std::initializer_list<LONG> args, const char* text, int count)
{
    CDrawCall c;
    c.name = name;
    c.args.assign(args.begin(), args.end());
    // The text calls pass a null text with count 0, and it is kept as empty text.
    c.text = CString(text ? text : "", std::max(count, 0));
    c.hasText = true;
    calls.push_back(std::move(c));
}

void CDC::StartRecording() { m_impl->recording = true; }
void CDC::StopRecording() { m_impl->recording = false; }
bool CDC::IsRecording() const { return m_impl->recording; }
// Gives the live list, not a copy: recorded calls add to it, and stopping keeps what it holds
// until ClearRecordedCalls.
const std::vector<CDrawCall>& CDC::RecordedCalls() const { return m_impl->calls; }
void CDC::ClearRecordedCalls() { m_impl->calls.clear(); }
