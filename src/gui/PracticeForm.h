#pragma once
// "Practice Hand Dealer": the window in which the player sets the practice
// pattern, laid out as the table with one box per seat (its HCP range, its
// length range per suit, random or balanced), the dealer of practice deals
// and whether they are mixed with random deals. Its rules are in
// deal/PracticePatterns; the window shows them and routes the player's input.
#include "deal/Options.h"
#include "deal/PracticePatterns.h"
#include "deal/Prompts.h"

#include <QButtonGroup>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <cstdint>

namespace tw::gui {

class TPracticeForm : public QDialog {
    Q_OBJECT
public:
    TPracticeForm(deal::TPracticePattern& pattern, Prompts& prompts,
                  const std::array<std::uint32_t, 4>& colours, QWidget* parent = nullptr);
    ~TPracticeForm() override;

    // The player's commands.
    void OKButClick();
    void CancelButClick();
    void ClearButClick(); // "Default Values"
    void DistribClick(int seat);
    void HCPnlChange(int seat, deal::RangeEnd end);
    void SuitExit(int seat, int suit, deal::RangeEnd end);

    // The controls, by seat (North..West) and suit (clubs..spades).
    QLineEdit* HcpEdit(int seat, deal::RangeEnd end) const;
    QLineEdit* SuitEdit(int seat, int suit, deal::RangeEnd end) const;
    QButtonGroup* Distribution(int seat) const { return dist_[Index(seat)]; }
    QButtonGroup* DealerGroup() const { return dealer_; }
    QButtonGroup* MixGroup() const { return mix_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    QPushButton* DefaultButton() const { return default_; }

    // Escape and the window's close box cancel as the Cancel button does.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static std::size_t Index(int i) { return static_cast<std::size_t>(i & 3); }
    QWidget* MakeSeatBox(int seat);
    QLineEdit* MakeEdit(const QString& name);
    // The form's texts and choices from the controls, and back.
    void ReadControls();
    void ShowForm();

    deal::PracticePatternEditor editor_;
    bool ready_ = false; // false while the controls are filled
    std::array<QLineEdit*, 4> hcpMin_{}, hcpMax_{};
    std::array<std::array<QLineEdit*, 4>, 4> suitMin_{}, suitMax_{}; // [seat][suit]
    std::array<QButtonGroup*, 4> dist_{};
    QButtonGroup* dealer_ = nullptr;
    QButtonGroup* mix_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* default_ = nullptr;
};

} // namespace tw::gui
