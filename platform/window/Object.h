// Objects with a run-time class: every window, document and command target
// knows its class and the chain of its bases, so that kind tests need no
// header of the class asked about. Creatable classes also carry a factory
// and are registered by name, so that templates and splitters can be told
// which class to make.
//
//   class CMyView : public CView {
//       DECLARE_DYNCREATE(CMyView)
//       ...
//   };
//   IMPLEMENT_DYNCREATE(CMyView, CView)      // in the .cpp
//
//   splitter.CreateView(0, 0, RUNTIME_CLASS(CMyView), size, &context);
//   if (wnd->IsKindOf(RUNTIME_CLASS(CView))) ...
//   if (wnd->IsKindOf("CTaxView")) ...       // a class of a higher layer
//   const CRuntimeClass* c = CRuntimeClass::FromName("CMyView");
//
// A class without its own DECLARE_ line answers its nearest declared
// base's class. Objects made by CreateObject are on the heap; windows among
// them delete themselves when their window is destroyed (PostNcDestroy),
// documents are owned by their template.
#pragma once

#include <type_traits>
#include <vector>

#include "platform/base/Types.h"

class CObject;

struct CRuntimeClass {
    using Factory = CObject* (*)();

    const char* m_lpszClassName;
    Factory m_pfnCreateObject;       // null: the class is not creatable
    const CRuntimeClass* m_pBaseClass;

    // A new object of the class, or null when it is not creatable.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
    // The same test by the base's name (exact, letter case counts).
    BOOL IsDerivedFrom(const char* baseName) const;

    // The registered class of that name (exact, letter case counts), or null.
    static const CRuntimeClass* FromName(const char* className);
    // Every registered class, in registration order.
    static const std::vector<const CRuntimeClass*>& All();
    // Registers at static initialisation (IMPLEMENT_DYNCREATE); a second
    // class of the same name is refused and answers false.
    static bool Register(const CRuntimeClass* rc);
};

// The root of run-time classes; also the base of hint objects and other
// framework data passed by pointer.
class CObject {
public:
    CObject() = default;
    virtual ~CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    virtual const CRuntimeClass* GetRuntimeClass() const;
    static const CRuntimeClass* GetThisClass();

    BOOL IsKindOf(const CRuntimeClass* rc) const;
    // For a layer that cannot include the class it tests for.
    BOOL IsKindOf(const char* className) const;
};

// Creates an object of a class and checks its kind: null when the class
// is not creatable or makes something else (the object is then deleted).
template <class T>
T* CreateObjectOf(const CRuntimeClass* rc)
{
    if (!rc)
        return nullptr;
    CObject* object = rc->CreateObject();
    T* typed = dynamic_cast<T*>(object);
    if (!typed)
        delete object;
    return typed;
}

#define DECLARE_DYNAMIC(theClass)                         \
public:                                                   \
    static const CRuntimeClass* GetThisClass();           \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(theClass) \
    DECLARE_DYNAMIC(theClass)       \
    static CObject* CreateObject();

#define VELTRA_IMPLEMENT_RUNTIMECLASS(theClass, baseClass, factory)                              \
    const CRuntimeClass* theClass::GetThisClass()                                                \
    {                                                                                            \
        static_assert(std::is_base_of_v<baseClass, theClass> && !std::is_same_v<baseClass, theClass>, \
                      #theClass " does not derive from " #baseClass);                            \
        static const CRuntimeClass rc = {#theClass, factory, baseClass::GetThisClass()};         \
        return &rc;                                                                              \
    }                                                                                            \
    const CRuntimeClass* theClass::GetRuntimeClass() const { return theClass::GetThisClass(); }

// A class known by name that cannot be made (abstract bases, windows made
// as members).
#define IMPLEMENT_DYNAMIC(theClass, baseClass) VELTRA_IMPLEMENT_RUNTIMECLASS(theClass, baseClass, nullptr)

#define IMPLEMENT_DYNCREATE(theClass, baseClass)                               \
    CObject* theClass::CreateObject() { return new theClass; }                 \
    VELTRA_IMPLEMENT_RUNTIMECLASS(theClass, baseClass, &theClass::CreateObject) \
    [[maybe_unused]] static const bool veltra_registered_##theClass =          \
        CRuntimeClass::Register(theClass::GetThisClass());

#define RUNTIME_CLASS(theClass) (theClass::GetThisClass())

// The object as a theClass, judged by its run-time class, or null; the
// object's constness is kept.
template <class T, class P>
auto VeltraDynamicDowncast(P* object) -> std::conditional_t<std::is_const_v<P>, const T, T>*
{
    using Result = std::conditional_t<std::is_const_v<P>, const T, T>*;
    return object && object->IsKindOf(RUNTIME_CLASS(T)) ? static_cast<Result>(object) : nullptr;
}
#define DYNAMIC_DOWNCAST(theClass, object) VeltraDynamicDowncast<theClass>(object)
