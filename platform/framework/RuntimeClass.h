// Run-time classes: a named factory per creatable class (documents, frames,
// views), so that templates and splitters can be told which class to make,
// and classes can be looked up by name. Kind tests are plain dynamic_cast.
//
//   class CMyView : public CView {
//       DECLARE_DYNCREATE(CMyView)
//       ...
//   };
//   IMPLEMENT_DYNCREATE(CMyView, CView)      // in the .cpp
//
//   splitter.CreateView(0, 0, RUNTIME_CLASS(CMyView), size, &context);
//   const CRuntimeClass* c = CRuntimeClass::FromName("CMyView");
//
// Objects made by CreateObject are on the heap; windows among them delete
// themselves when their window is destroyed (PostNcDestroy), documents are
// owned by their template.
#pragma once

#include <vector>

#include "platform/base/Types.h"
#include "platform/window/CmdTarget.h"

// The base of hint objects and other framework data passed by pointer.
class CObject {
public:
    CObject() = default;
    virtual ~CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

struct CRuntimeClass {
    using Factory = CCmdTarget* (*)();

    const char* m_lpszClassName;
    Factory m_pfnCreateObject;       // null: the class is not creatable
    const CRuntimeClass* m_pBaseClass;

    // A new object of the class, or null when it is not creatable.
    CCmdTarget* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;

    // The registered class of that name (exact, letter case counts), or null.
    static const CRuntimeClass* FromName(const char* className);
    // Every registered class, in registration order.
    static const std::vector<const CRuntimeClass*>& All();
    // Registers at static initialisation (IMPLEMENT_DYNCREATE); a second
    // class of the same name is refused and answers false.
    static bool Register(const CRuntimeClass* rc);
};

// Creates an object of a class and checks its kind: null when the class
// is not creatable or makes something else (the object is then deleted).
template <class T>
T* CreateObjectOf(const CRuntimeClass* rc)
{
    if (!rc)
        return nullptr;
    CCmdTarget* object = rc->CreateObject();
    T* typed = dynamic_cast<T*>(object);
    if (!typed)
        delete object;
    return typed;
}

#define DECLARE_DYNAMIC(theClass) \
public:                           \
    static const CRuntimeClass* GetThisClass();

#define DECLARE_DYNCREATE(theClass) \
    DECLARE_DYNAMIC(theClass)       \
    static CCmdTarget* CreateObject();

// A class known by name that cannot be made (abstract bases).
#define IMPLEMENT_DYNAMIC(theClass, baseClass)                                               \
    const CRuntimeClass* theClass::GetThisClass()                                            \
    {                                                                                        \
        static const CRuntimeClass rc = {#theClass, nullptr, VELTRA_BASE_CLASS(baseClass)}; \
        return &rc;                                                                          \
    }

#define IMPLEMENT_DYNCREATE(theClass, baseClass)                                                  \
    CCmdTarget* theClass::CreateObject() { return new theClass; }                                 \
    const CRuntimeClass* theClass::GetThisClass()                                                 \
    {                                                                                             \
        static const CRuntimeClass rc = {#theClass, &theClass::CreateObject, VELTRA_BASE_CLASS(baseClass)}; \
        return &rc;                                                                               \
    }                                                                                             \
    [[maybe_unused]] static const bool veltra_registered_##theClass =                            \
        CRuntimeClass::Register(theClass::GetThisClass());

// The framework's own roots have no run-time base.
#define VELTRA_BASE_CLASS(baseClass) ::veltra_rtc::BaseOf<baseClass>()

#define RUNTIME_CLASS(theClass) (theClass::GetThisClass())

namespace veltra_rtc {
template <class T>
concept HasRuntimeClass = requires { T::GetThisClass(); };
template <class T>
const CRuntimeClass* BaseOf()
{
    if constexpr (HasRuntimeClass<T>)
        return T::GetThisClass();
    else
        return nullptr;
}
}  // namespace veltra_rtc
