#pragma once
// The small round LED that pages and dialogs use for a discrete state: an
// input that is on, an alarm, a calibration point that has been done.

#include <QColor>
#include <QWidget>

class TLightCheck : public QWidget {
    Q_OBJECT
public:
    enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
    Q_ENUM(TCheckBoxState)

private:
    // Pages set these by name, as they set every other control.
    Q_PROPERTY(TCheckBoxState State READ State WRITE SetState)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(QColor OnColor READ OnColor WRITE SetOnColor)
    Q_PROPERTY(QColor OffColor READ OffColor WRITE SetOffColor)

public:
    static constexpr int kSize = 13;

    explicit TLightCheck(QWidget* parent = nullptr);

    TCheckBoxState State() const { return state_; }
    void SetState(TCheckBoxState v);
    // A grayed indicator counts as checked although it shows no colour.
    bool Checked() const { return state_ != cbUnchecked; }
    void SetChecked(bool v);
    // Whether a click toggles the indicator. It is the control's own flag:
    // the widget itself stays enabled, so an indicator never looks greyed.
    bool Enabled() const { return clickable_; }
    void SetEnabled(bool v) { clickable_ = v; }
    QColor OnColor() const { return onColor_; }
    void SetOnColor(const QColor& v);
    QColor OffColor() const { return offColor_; }
    void SetOffColor(const QColor& v);

    virtual void Toggle();

    QSize sizeHint() const override { return {kSize, kSize}; }

protected:
    virtual void Click();
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TCheckBoxState state_ = cbUnchecked;
    QColor onColor_;
    QColor offColor_;
    bool clickable_ = false;
};
