#ifndef INTERNALEXPORT_H
#define INTERNALEXPORT_H

#include <QtCore/qglobal.h>

// Marks a class of the library's own that the tests reach through its
// header, as Qt's autotests reach Qt's private classes. The tests' build of
// the library (DIRECTX11WIDGET_INTERNAL_EXPORTS) exports it to the tests
// that link that build; the library that hosts get keeps it to itself.
#if defined(DIRECTX11WIDGET_INTERNAL_EXPORTS) && defined(DIRECTX11WIDGET_MD_LIBRARY)
#  define DIRECTX11WIDGET_INTERNAL_EXPORT Q_DECL_EXPORT
#elif defined(DIRECTX11WIDGET_INTERNAL_EXPORTS)
#  define DIRECTX11WIDGET_INTERNAL_EXPORT Q_DECL_IMPORT
#else
#  define DIRECTX11WIDGET_INTERNAL_EXPORT
#endif

#endif // INTERNALEXPORT_H
