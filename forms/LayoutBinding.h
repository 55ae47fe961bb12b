#pragma once
// The binding of a layout stream's field records to the fields of one form
// copy, kept in a table beside the records (keyed by where each starts).
// A record whose name the form manager does not know stays unbound: it
// shows, prints and stores nothing, and Failed() tells the window to beep.
// The "Exit" record is where the back button goes, never a field. Without
// a copy the records get their field ids alone.
#include <cstddef>
#include <cstdint>
#include <map>

#include "forms/LayoutStream.h"

class CFormManager;
class CTaxFormCopy;
class CTaxField;

class LayoutBinding {
public:
    LayoutBinding() = default;
    LayoutBinding(const LayoutStream& stream, CFormManager* manager, uint16_t formId, CTaxFormCopy* copy);

    // The field of the record that starts at `offset`; null when the
    // record is unbound or not a field record.
    CTaxField* FieldAt(size_t offset) const;
    uint16_t FieldIdAt(size_t offset) const;
    CTaxField* FieldOf(const LayoutRecord& record) const { return FieldAt(record.Offset()); }
    // Some field record named a field the form manager does not know.
    bool Failed() const { return m_failed; }

private:
    struct Bound {
        uint16_t fieldId = 0;
        CTaxField* field = nullptr;
    };
    std::map<size_t, Bound> m_bound;
    bool m_failed = false;
};
