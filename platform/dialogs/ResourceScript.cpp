#include "platform/dialogs/ResourceScript.h"

#include <cstdio>

namespace {

const DialogTemplate* Dialogs(const ResourceScript& s, int* n) { *n = s.dialogCount; return s.dialogs; }

bool SameTemplate(const DialogTemplate& a, const DialogTemplate& b)
{
    if (a.name || b.name)
        return a.name && b.name && CompareNoCase(a.name, b.name) == 0;
    return a.id == b.id;
}

// Which of two scripts' templates wins depends on the order the scripts
// start in: the templates of scripts registered since the last lookup
// that an earlier script holds too are named once.
void ReportTemplatesTwice()
{
    static int checked = 0;
    for (; checked < ResourceScriptCount(); ++checked) {
        const ResourceScript& script = ResourceScriptAt(checked);
        for (int i = 0; i < script.dialogCount; ++i) {
            const DialogTemplate& d = script.dialogs[i];
            bool twice = false;
            for (int s = 0; s < checked && !twice; ++s) {
                const ResourceScript& earlier = ResourceScriptAt(s);
                for (int k = 0; k < earlier.dialogCount && !twice; ++k)
                    twice = SameTemplate(earlier.dialogs[k], d);
            }
            if (twice)
                std::fprintf(stderr, "veltra: dialog %u %s is in two resource scripts\n", d.id, d.name ? d.name : "");
        }
    }
}

}  // namespace

const DialogTemplate* FindDialogTemplate(UINT id)
{
    ReportTemplatesTwice();
    return FindResourceEntry(id, &Dialogs);
}

const DialogTemplate* FindDialogTemplate(LPCTSTR name)
{
    ReportTemplatesTwice();
    return FindResourceEntry(name, &Dialogs);
}
