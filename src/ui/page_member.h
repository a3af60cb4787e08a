// The typed members that hold the controls of a page built when it is first shown.
//
// Most pages are made only when the user first turns to them, so for most of a run their
// controls do not exist. Any code may still act on them: a diary saved on the Calendar page
// enables a Mini-View button, the tick writes the Events page's clock. A raw pointer member
// would be null there, and every such writer would have to remember to check it. These
// members cannot be used that way:
//
//   X->setCaption(...), *X, or X where a pointer is wanted
//                      builds X's page first (PageBuilds), so the control is always there;
//   if (X) ...         only asks whether the page is built, and builds nothing: for work that
//                      only shows something and can wait for the page's own build;
//   X.ifBuilt()        the control or null, for the same kind of work;
//   X = new ...        what the page's own build does, once.
//
// A page asked for while it is being built, or a control its build does not make, is a fault
// in the program, and stops it with the control's page named rather than dereferencing null.
#pragma once

#include <array>
#include <cstddef>
#include <functional>

namespace ui {

// How a module's members reach the window that builds its pages: the window sets `build`
// when it is made.
struct PageBuilds {
    std::function<void(int page)> build;
};

namespace detail {
[[noreturn]] void PageControlMissing(int page);
}

template <class T>
class PageMember {
public:
    PageMember(PageBuilds &builds, int page) : builds_(&builds), page_(page) {}
    PageMember(const PageMember &) = delete;
    PageMember &operator=(const PageMember &) = delete;

    // The page's build gives the member its control.
    PageMember &operator=(T *control)
    {
        c_ = control;
        return *this;
    }

    // Whether the control exists yet; builds nothing.
    explicit operator bool() const { return c_ != nullptr; }
    T *ifBuilt() const { return c_; }

    // The control, its page built first when need be.
    T *get() const
    {
        if (!c_) {
            if (builds_->build)
                builds_->build(page_);
            if (!c_)
                detail::PageControlMissing(page_);
        }
        return c_;
    }
    T *operator->() const { return get(); }
    T &operator*() const { return *get(); }
    operator T *() const { return get(); }

    // Comparing with a sender or with null asks about the control as it is, building nothing.
    bool operator==(std::nullptr_t) const { return c_ == nullptr; }
    template <class U>
    bool operator==(const U *other) const
    {
        return c_ == other;
    }

    // For the page's build only: the place its tables of controls fill in.
    T **place() { return &c_; }

private:
    T *c_ = nullptr;
    PageBuilds *builds_;
    int page_;
};

// A row of controls of one such page (the Mini-View's day cells, the report buttons).
template <class T, std::size_t N>
class PageMembers {
public:
    PageMembers(PageBuilds &builds, int page) : builds_(&builds), page_(page) {}
    PageMembers(const PageMembers &) = delete;
    PageMembers &operator=(const PageMembers &) = delete;

    // Whether the page's build has filled the row; builds nothing.
    explicit operator bool() const { return c_[0] != nullptr; }
    // The row, or null while the page is not built.
    const std::array<T *, N> *ifBuilt() const { return c_[0] ? &c_ : nullptr; }

    // The row, its page built first when need be.
    const std::array<T *, N> &get() const
    {
        if (!c_[0]) {
            if (builds_->build)
                builds_->build(page_);
            if (!c_[0])
                detail::PageControlMissing(page_);
        }
        return c_;
    }
    T *operator[](std::size_t i) const { return get()[i]; }
    auto begin() const { return get().begin(); }
    auto end() const { return get().end(); }
    static constexpr std::size_t size() { return N; }

    // For the page's build only.
    std::array<T *, N> &places() { return c_; }

private:
    std::array<T *, N> c_{};
    PageBuilds *builds_;
    int page_;
};

// A control member of the window named for code that works on many of them alike (a table of
// lines the tick writes, of buttons that take a picture), whether the member's page is built
// with the window or when first shown.
template <class T, class Form>
class MemberOf {
public:
    MemberOf(T *Form::*raw) : raw_(raw) {}
    MemberOf(PageMember<T> Form::*late) : late_(late) {}

    // The control, or null while its page is not built; builds nothing.
    T *ifBuilt(const Form &form) const { return raw_ ? form.*raw_ : (form.*late_).ifBuilt(); }
    // The control, its page built first when need be.
    T *get(Form &form) const { return raw_ ? form.*raw_ : (form.*late_).get(); }

    // Which member it is, for keeping work for it: the member's own address.
    const void *address(const Form &form) const
    {
        return raw_ ? static_cast<const void *>(&(form.*raw_)) : static_cast<const void *>(&(form.*late_));
    }

    bool operator==(const MemberOf &) const = default;

private:
    T *Form::*raw_ = nullptr;
    PageMember<T> Form::*late_ = nullptr;
};

}  // namespace ui
