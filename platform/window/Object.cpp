/*
 * Kind tests walk the m_pBaseClass links from an object's own class upward until a pointer or a
 * name matches; the virtual GetRuntimeClass picks where the walk starts. Registration appends to
 * one list, which the lookup by name scans from the front. The kind tests do not consult that
 * list, so a class that was not registered answers them too.
 */
#include "platform/window/Object.h"

#include <cstring>

namespace {

std::vector<const CRuntimeClass*>& Registry()
{
    // Filled during static initialisation, so made on first use.
    static auto* all = new std::vector<const CRuntimeClass*>;
    return *all;
}

}  // namespace

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass) {
        if (c == base)
            return TRUE;
    }
    return FALSE;
}

BOOL CRuntimeClass::IsDerivedFrom(const char* baseName) const
{
    if (!baseName)
        return FALSE;
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass) {
        if (std::strcmp(c->m_lpszClassName, baseName) == 0)
            return TRUE;
    }
    return FALSE;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* className)
{
    if (!className)
        return nullptr;
    for (const CRuntimeClass* c : Registry()) {
        if (std::strcmp(c->m_lpszClassName, className) == 0)
            return c;
    }
    return nullptr;
}

const std::vector<const CRuntimeClass*>& CRuntimeClass::All()
{
    return Registry();
}

bool CRuntimeClass::Register(const CRuntimeClass* rc)
{
    // Looking the name up first keeps names unique in the list, so registering the same class
    // twice is refused as well.
    if (!rc || !rc->m_lpszClassName || FromName(rc->m_lpszClassName))
        return false;
    Registry().push_back(rc);
    return true;
}

const CRuntimeClass* CObject::GetThisClass()
{
    // The null base ends every walk up the chain, and the null factory makes CreateObject answer
    // null.
    static const CRuntimeClass rc = {"CObject", nullptr, nullptr};
    return &rc;
}

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return GetThisClass();
}

BOOL CObject::IsKindOf(const CRuntimeClass* rc) const
{
    return GetRuntimeClass()->IsDerivedFrom(rc);
}

BOOL CObject::IsKindOf(const char* className) const
{
    return GetRuntimeClass()->IsDerivedFrom(className);
}
