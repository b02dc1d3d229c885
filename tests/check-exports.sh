#!/bin/sh
# Checks what the built library exports: the class DirectX11Widget whole,
# every public and protected member that its header declares among them, and
# nothing of the Designer description, no plugin entry points and no plugin
# metadata. With a module as well, checks that the Designer module carries
# what the library must not.
#   check-exports.sh elf|pe LIBRARY [MODULE]
# elf reads an ELF shared object's dynamic symbols (nm, readelf); pe reads a
# DLL's export table with GNU objdump (OBJDUMP, default objdump), as built by
# mingw-w64, whose C++ names are mangled as on Linux.
set -eu
format=$1
library=$2
module=${3:-}
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# exported_symbols FILE: one line per exported symbol, "VALUE TYPE NAME" as
# nm prints them; every entry of a DLL's export table has type X.
# section_names FILE: the names of the file's sections.
case $format in
    elf)
        exported_symbols() { nm -D --defined-only "$1"; }
        section_names() { readelf -S -W "$1"; }
        ;;
    pe)
        objdump=${OBJDUMP:-objdump}
        exported_symbols() {
            "$objdump" -p "$1" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^[[:space:]]*\[ *[0-9]*\] /0 X /p'
        }
        section_names() { "$objdump" -h "$1"; }
        ;;
    *)
        echo "usage: check-exports.sh elf|pe LIBRARY [MODULE]" >&2
        exit 2
        ;;
esac

symbols=$(exported_symbols "$library")
[ -n "$symbols" ] || fail "no exported symbols found in $library"
demangled=$(echo "$symbols" | c++filt)

# Every exported symbol belongs to DirectX11Widget. The linker's own markers
# are no symbols of the code. Unoptimised and sanitizer builds may also emit
# weak copies of inline functions and type information of Qt's exported
# classes, which are Qt's, and AddressSanitizer adds its ODR indicators.
foreign=$(echo "$demangled" | awk '{ $1 = ""; sub(/^ /, ""); print }' \
    | grep -v -E '^[A-Za-z] (_init|_fini|_edata|_end|__bss_start)$' \
    | grep -v -E '^[A-Za-z] ((non-virtual thunk to |vtable for |typeinfo for |typeinfo name for )?DirectX11Widget(::|$))' \
    | grep -v -E '^[WV] ((typeinfo for |typeinfo name for )?Q[A-Za-z0-9]*(::|$))' \
    | grep -v -E '^[A-Za-z] __odr_asan\.' || true)
[ -z "$foreign" ] || fail "symbols that are not DirectX11Widget's: $foreign"

# The members that hosts are built against, each once, as the library
# exports them: the widget's public and protected members, its signals, its
# meta-object's members and its run-time type.
members='DirectX11Widget::DirectX11Widget(QWidget*)
DirectX11Widget::~DirectX11Widget()
DirectX11Widget::StartUp()
DirectX11Widget::shutdown()
DirectX11Widget::SetD3D11Manager(tavrin::dx11::Direct3D11ManagerInterface*)
DirectX11Widget::SetD3D11CallbackInterface(tavrin::dx11::Direct3D11CallbackInterface*)
DirectX11Widget::SetHandleMouseInterface(HandleMouseInterface*)
DirectX11Widget::GetViewId() const
DirectX11Widget::setContinuousUpdate(bool)
DirectX11Widget::setUpdateInterval(int)
DirectX11Widget::updateInterval() const
DirectX11Widget::setFrameReader(std::function<QImage (unsigned long long)>)
DirectX11Widget::paintEngine() const
DirectX11Widget::viewUpdated()
DirectX11Widget::keyReleased(QKeyEvent*)
DirectX11Widget::event(QEvent*)
DirectX11Widget::mousePressEvent(QMouseEvent*)
DirectX11Widget::mouseReleaseEvent(QMouseEvent*)
DirectX11Widget::mouseDoubleClickEvent(QMouseEvent*)
DirectX11Widget::mouseMoveEvent(QMouseEvent*)
DirectX11Widget::wheelEvent(QWheelEvent*)
DirectX11Widget::keyPressEvent(QKeyEvent*)
DirectX11Widget::keyReleaseEvent(QKeyEvent*)
DirectX11Widget::paintEvent(QPaintEvent*)
DirectX11Widget::resizeEvent(QResizeEvent*)
DirectX11Widget::showEvent(QShowEvent*)
DirectX11Widget::hideEvent(QHideEvent*)
DirectX11Widget::staticMetaObject
DirectX11Widget::metaObject() const
DirectX11Widget::qt_metacast(char const*)
DirectX11Widget::qt_metacall(QMetaObject::Call, int, void**)
vtable for DirectX11Widget
typeinfo for DirectX11Widget'

# The names of the members that the header declares outside its private
# part, one a line: the last word before the parenthesis of each
# declaration (a declaration that clang-format wraps begins on its first
# line; type aliases declare no member).
declared_members() {
    awk '/^(public|protected|Q_SIGNALS):/ { shown = 1; next }
        /^private:/ { shown = 0; next }
        shown && /^    [^ \/].*\(/ && !/^    using / {
            declaration = $0
            sub(/\(.*/, "", declaration)
            count = split(declaration, words, /[ *&]+/)
            print words[count]
        }' "$1"
}

header=$(dirname "$0")/../include/DirectX11Widget.h
declared=$(declared_members "$header")
[ -n "$declared" ] || fail "no members found in $header"
for name in $declared; do
    echo "$members" | grep -q -F "DirectX11Widget::$name(" \
        || fail "$name, declared in $header, is not among the members checked"
done

while IFS= read -r member; do
    echo "$demangled" | grep -q -F " $member" || fail "not exported: $member"
done <<EOF
$members
EOF
for absent in DirectX11WidgetPlugin qt_plugin_instance qt_plugin_query_metadata; do
    if echo "$demangled" | grep -q -F "$absent"; then
        fail "exported: $absent"
    fi
done
# Qt 5 keeps plugin metadata in a .qtmetadata section (also in DLLs made by
# mingw-w64), Qt 6 in an ELF note.
metadata_sections='\.qtmetadata|\.note\.qt\.metadata'
if section_names "$library" | grep -q -E "$metadata_sections"; then
    fail "the library carries plugin metadata"
fi

if [ -n "$module" ]; then
    exported_symbols "$module" | grep -q ' qt_plugin_instance$' \
        || fail "the Designer module exports no qt_plugin_instance"
    section_names "$module" | grep -q -E "$metadata_sections" \
        || fail "the Designer module carries no plugin metadata"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures export check(s) failed"
    exit 1
fi
echo "exports: DirectX11Widget whole and alone, no plugin entry points or metadata"
