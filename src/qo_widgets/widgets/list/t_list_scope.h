#pragma once

class QWidget;
class TListControllerBase;

// Finds the controller of the nearest list around a control (its rows, header,
// footer and their children).
namespace TListScope {

TListControllerBase *maybeOf(const QWidget *widget);
// As maybeOf, but a control outside any list is a programming error.
TListControllerBase &of(const QWidget *widget);

} // namespace TListScope
