/*
 * Computes where a popup goes next to its target. It measures the free space around the target,
 * works out the candidate coordinates for both axes, and lets the alignment choose between a
 * preferred one and its opposite. The prefer functions settle that choice by what fits and,
 * failing that, by the larger space. The result is finally clamped to the screen, so a popup that
 * fits nowhere may cover its target.
 */
#include "qo_widgets/mixins/popup_position_delegate.h"

#include "qo_widgets/configs/values/t_clamp.h"

QString TPopupAlignmentX::toString(TPopupAlignment a)
{
    // Indexed by the enum's integer value, so the names must stay in the order of the enumerators.
    static const char *names[] = {"bottomLeft", "bottomRight", "bottomCenter", "topLeft",
                                  "topRight",   "topCenter",   "leftTop",      "leftBottom",
                                  "leftCenter", "rightTop",    "rightBottom",  "rightCenter"};
    return QStringLiteral("TPopupAlignment.") + QLatin1String(names[int(a)]);
}

namespace {
enum class Vertical { below, above, top, bottom, center };
enum class Horizontal { leftAligned, rightAligned, leftSide, rightSide, center };

// The space between the target and each screen edge, with the verdicts on whether the popup fits
// there. A distance is negative when the target reaches past that edge.
struct Room
{
    bool fitsBelow, fitsAbove, roomRight, roomLeft;
    double below, above, right, left;
};

bool preferBelow(const Room &r)
{
    if (r.fitsBelow)
        return true;
    if (r.fitsAbove)
        return false;
    // Neither side fits: the larger one wins, and a tie goes below.
    return !(r.above > r.below);
}

bool preferAbove(const Room &r)
{
    if (r.fitsAbove)
        return true;
    if (r.fitsBelow)
        return false;
    // A tie goes below here too, although above is the preferred side.
    return r.above > r.below;
}

// true: left edges aligned.
bool preferLeftAligned(const Room &r)
{
    // With left edges aligned a wider popup sticks out to the right, so the room there is asked
    // first.
    if (r.roomRight)
        return true;
    if (r.roomLeft)
        return false;
    return r.right > r.left;
}

bool preferRightAligned(const Room &r)
{
    if (r.roomLeft)
        return true;
    if (r.roomRight)
        return false;
    // Equal room on both sides gives right alignment, in this function and in preferLeftAligned.
    return !(r.right > r.left);
}

// true: top edges aligned.
bool preferTopAligned(const Room &r)
{
    // With top edges aligned a taller popup grows downwards, so the space below decides first.
    if (r.fitsBelow)
        return true;
    if (r.fitsAbove)
        return false;
    return !(r.above > r.below);
}

bool preferBottomAligned(const Room &r)
{
    if (r.fitsAbove)
        return true;
    if (r.fitsBelow)
        return false;
    return r.above > r.below;
}

// true: left side.
bool preferLeftSide(const Room &r)
{
    if (r.roomLeft)
        return true;
    if (r.roomRight)
        return false;
    return !(r.right > r.left);
}

bool preferRightSide(const Room &r)
{
    if (r.roomRight)
        return true;
    if (r.roomLeft)
        return false;
    return r.right > r.left;
}
} // namespace

// The first size is ignored; the screen size comes from m_layout.
QPointF PopupPositionDelegate::getPositionForChild(const QSizeF &, const QSizeF &child) const
{
    const double W = m_layout.screenSize.width();
    const double H = m_layout.screenSize.height();
    const double tx = m_layout.targetOffset.x();
    const double ty = m_layout.targetOffset.y();
    const double tw = m_layout.targetSize.width();
    const double th = m_layout.targetSize.height();
    const double cw = child.width();
    const double ch = child.height();
    const double g = m_gap;

    Room r;
    r.below = H - (ty + th);
    r.above = ty;
    r.right = W - (tx + tw);
    r.left = tx;
    // How far the popup sticks out past the target when one edge is aligned: 80 for a popup 200
    // wide on a target of 120, and 0 for a narrower one.
    const double overhang = cw > tw ? cw - tw : 0;
    // The gap counts as needed space. On a screen 600 high, a target at 500 with height 40 leaves
    // 60 below; a popup 100 high with a gap of 8 needs 108, so bottomLeft puts it above, at 500 -
    // 100 - 8 = 392.
    r.fitsBelow = r.below >= ch + g;
    r.fitsAbove = r.above >= ch + g;
    r.roomRight = r.right >= overhang;
    r.roomLeft = r.left >= overhang;

    const double yBelow = ty + th + g;
    const double yAbove = ty - ch - g;
    const double xLeftAligned = tx;
    const double xRightAligned = tx + tw - cw;
    const double xCentred = tx + tw / 2 - cw / 2;
    const double xRightSide = tx + tw + g;
    const double xLeftSide = tx - cw - g;
    const double yTopAligned = ty;
    const double yBottomAligned = ty + th - ch;
    const double yCentred = ty + th / 2 - ch / 2;

    double x = 0;
    double y = 0;
    switch (m_alignment) {
    case TPopupAlignment::bottomLeft:
        y = preferBelow(r) ? yBelow : yAbove;
        x = preferLeftAligned(r) ? xLeftAligned : xRightAligned;
        break;
    case TPopupAlignment::bottomRight:
        y = preferBelow(r) ? yBelow : yAbove;
        x = preferRightAligned(r) ? xRightAligned : xLeftAligned;
        break;
    case TPopupAlignment::bottomCenter:
        y = preferBelow(r) ? yBelow : yAbove;
        // A centred axis has no opposite to fall back on; only the clamp at the end corrects it.
        x = xCentred;
        break;
    case TPopupAlignment::topLeft:
        y = preferAbove(r) ? yAbove : yBelow;
        x = preferLeftAligned(r) ? xLeftAligned : xRightAligned;
        break;
    case TPopupAlignment::topRight:
        y = preferAbove(r) ? yAbove : yBelow;
        x = preferRightAligned(r) ? xRightAligned : xLeftAligned;
        break;
    case TPopupAlignment::topCenter:
        y = preferAbove(r) ? yAbove : yBelow;
        x = xCentred;
        break;
    case TPopupAlignment::leftTop:
        // The side is chosen on its own, apart from the vertical edge, so either may flip without
        // the other.
        x = preferLeftSide(r) ? xLeftSide : xRightSide;
        y = preferTopAligned(r) ? yTopAligned : yBottomAligned;
        break;
    case TPopupAlignment::leftBottom:
        x = preferLeftSide(r) ? xLeftSide : xRightSide;
        y = preferBottomAligned(r) ? yBottomAligned : yTopAligned;
        break;
    case TPopupAlignment::leftCenter:
        x = preferLeftSide(r) ? xLeftSide : xRightSide;
        y = yCentred;
        break;
    case TPopupAlignment::rightTop:
        x = preferRightSide(r) ? xRightSide : xLeftSide;
        y = preferTopAligned(r) ? yTopAligned : yBottomAligned;
        break;
    case TPopupAlignment::rightBottom:
        x = preferRightSide(r) ? xRightSide : xLeftSide;
        y = preferBottomAligned(r) ? yBottomAligned : yTopAligned;
        break;
    case TPopupAlignment::rightCenter:
        x = preferRightSide(r) ? xRightSide : xLeftSide;
        y = yCentred;
        break;
    }
    // On a screen 800 wide, a popup 200 wide meant for x = 700 is pulled back to 600.
    return {clampToRange(x, 0, W - cw), clampToRange(y, 0, H - ch)};
}

bool PopupPositionDelegate::shouldRelayout(const PopupPositionDelegate &old) const
{
    return !(old.m_layout == m_layout && old.m_alignment == m_alignment);
}
