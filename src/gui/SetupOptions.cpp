/*
 * Builds the preferences dialog at fixed positions, fills its controls from a set of choices and
 * reads them back into a new set. The constructor makes the controls, connects them and ends with
 * FormActivate, which loads the choices; SaveData gathers them again. Screen colours go straight
 * into the shared state's options and card colours into the shared card images, after which
 * Recolour or RedrawSamples shows the result. The back colour and the face style have no control
 * that holds them, so two members carry them from loading to saving.
 */
#include "gui/SetupOptions.h"

#include "deal/GameState.h"
#include "gui/Screen.h"

#include <QColorDialog>

namespace tw::gui {

namespace {

// The position is the card back's number, as kept in CardBack. Adding or moving a name also
// touches the limit 0 to 12 in FormActivate and the test for 12, the last name, in CardBackChange.
const char* const BackNames[13] = {"Red Checks", "Blue Checks", "Red Hatch", "Blue Hatch", "Robot",
                                   "Roses",      "Leaves 1",    "Leaves 2",  "Fish",       "Conch",
                                   "Castle",     "Beach",       "Trickworth"};
const char* const SeatBoxes[4] = {"North", "East", "South", "West"};

} // namespace

// The parent widget owns the button; buttons_ just keeps a pointer, so that Button can find it by
// its object name.
QPushButton* TSetupOptions::MakeButton(QWidget* parent, const QString& name, const QString& caption,
                                       const QString& hint, QRect geometry) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    if (!hint.isEmpty()) b->setToolTip(hint);
    b->setGeometry(geometry);
    buttons_.push_back(b);
    return b;
}

// Gives nullptr when no name fits. CardBackChange uses the result without a test, so the name
// NewColorButton has to stay the same there and in the constructor.
QPushButton* TSetupOptions::Button(const QString& name) const {
    for (QPushButton* b : buttons_)
        if (b->objectName() == name) return b;
    return nullptr;
}

TSetupOptions::TSetupOptions(GameState& state, CardImages& images,
                             const table::PreferenceChoices& choices, QWidget* parent)
    : QDialog(parent), state_(state), images_(images) {
    setObjectName(QStringLiteral("SetupOptions"));
    setWindowTitle(QStringLiteral("Preferences"));
    setFixedSize(560, 400);
    // The default chooser runs Qt's own dialog, which reports a cancel as an invalid colour; that
    // becomes an empty result. SetColourChooser can replace it.
    chooser_ = [this](const QColor& initial) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(initial, this);
        if (!c.isValid()) return std::nullopt;
        return c;
    };

    auto group = [this](const QString& name, const QString& title, QRect r) {
        auto* g = new QGroupBox(title, this);
        g->setObjectName(name);
        g->setGeometry(r);
        return g;
    };
    play_ = group(QStringLiteral("HandsYouPlay"), QStringLiteral("Hands You Play"),
                  QRect(8, 8, 120, 116));
    see_ = group(QStringLiteral("HandsYouSee"), QStringLiteral("Hands You See"),
                 QRect(136, 8, 120, 116));
    // Boxes 0 to 3 are the seats played and 4 to 7 the seats seen, each in the order North, East,
    // South, West. For k = 6 the box is South in the second group, named CB7, at height 20 + 23 *
    // 2 = 66.
    for (int k = 0; k < 8; ++k) {
        auto* b = new QCheckBox(QString::fromLatin1(SeatBoxes[k % 4]), k < 4 ? play_ : see_);
        b->setObjectName(QStringLiteral("CB%1").arg(k + 1));
        b->setGeometry(12, 20 + 23 * (k % 4), 100, 20);
        boxes_[static_cast<std::size_t>(k)] = b;
    }
    auto* alerts = group(QStringLiteral("ShowAlertsFor"), QStringLiteral("Show Alerts For"),
                         QRect(264, 8, 120, 70));
    for (int k = 0; k < 2; ++k) {
        auto* b = new QCheckBox(k == 0 ? QStringLiteral("N-S") : QStringLiteral("E-W"), alerts);
        b->setObjectName(QStringLiteral("CB%1").arg(k + 9));
        b->setGeometry(12, 20 + 23 * k, 100, 20);
        boxes_[static_cast<std::size_t>(8 + k)] = b;
    }
    auto* scoring = group(QStringLiteral("ScoringMethod"), QStringLiteral("Scoring Method"),
                          QRect(392, 8, 160, 96));
    const char* const scorings[3] = {"Teams (IMP)", "Duplicate (MP)", "Rubber Bridge"};
    // Radio buttons with the same parent exclude one another, so checking one clears the rest. The
    // index is the ScoringMethod number that FormActivate and SaveData use.
    for (int k = 0; k < 3; ++k) {
        scoring_[static_cast<std::size_t>(k)] =
            new QRadioButton(QString::fromLatin1(scorings[k]), scoring);
        scoring_[static_cast<std::size_t>(k)]->setGeometry(10, 20 + 24 * k, 146, 20);
    }
    auto* order = group(QStringLiteral("OrderofSuits"), QStringLiteral("Order of Suits"),
                        QRect(264, 84, 120, 70));
    const char* const orders[2] = {"Trump-Color", "Trump-Rank"};
    for (int k = 0; k < 2; ++k) {
        order_[static_cast<std::size_t>(k)] =
            new QRadioButton(QString::fromLatin1(orders[k]), order);
        order_[static_cast<std::size_t>(k)]->setGeometry(10, 20 + 24 * k, 106, 20);
    }

    auto* thinking = group(QStringLiteral("ThinkingTime"), QStringLiteral("Thinking Time"),
                           QRect(8, 132, 248, 92));
    thinking->setToolTip(QStringLiteral("Each level increases maximum thinking time by 1 second"));
    skillSlide_ = new QScrollBar(Qt::Horizontal, thinking);
    skillSlide_->setObjectName(QStringLiteral("SkillSlide"));
    skillSlide_->setRange(1, 10);
    skillSlide_->setPageStep(1);
    skillSlide_->setToolTip(QStringLiteral("Longer time=better play"));
    skillSlide_->setGeometry(50, 24, 148, 18);
    auto* shortLab = new QLabel(QStringLiteral("Short"), thinking);
    shortLab->setGeometry(10, 24, 38, 18);
    auto* longLab = new QLabel(QStringLiteral("Long"), thinking);
    longLab->setGeometry(204, 24, 38, 18);
    skillBar_ = new QProgressBar(thinking);
    skillBar_->setObjectName(QStringLiteral("SkillBar"));
    // The bar starts at 0 and the slider at 1, so the lowest level still fills a tenth of the bar.
    skillBar_->setRange(0, 10);
    skillBar_->setTextVisible(false);
    skillBar_->setGeometry(50, 50, 148, 14);
    skillLevel_ = new QLabel(thinking);
    skillLevel_->setObjectName(QStringLiteral("SkillLevel"));
    skillLevel_->setAlignment(Qt::AlignCenter);
    skillLevel_->setGeometry(100, 68, 48, 18);
    // Connected only now that the bar and the label exist, since SkillSlideChange writes to both;
    // setRange above already moved the slider from 0 to 1.
    connect(skillSlide_, &QScrollBar::valueChanged, this, [this] { SkillSlideChange(); });

    auto* back = group(QStringLiteral("CardBackGroup"), QStringLiteral("Card Back"),
                       QRect(8, 232, 248, 120));
    auto* design = new QLabel(QStringLiteral("Design"), back);
    design->setGeometry(10, 22, 60, 18);
    cardBack_ = new QComboBox(back);
    cardBack_->setObjectName(QStringLiteral("CardBack"));
    // The names go in before the signal is connected: the first one moves the index from -1 to 0,
    // and CardBackChange would then reach for NewColorButton and myCard_, which are not made yet.
    for (const char* name : BackNames)
        cardBack_->addItem(QString::fromLatin1(name));
    cardBack_->setGeometry(10, 42, 120, 24);
    connect(cardBack_, &QComboBox::currentIndexChanged, this, [this] { CardBackChange(); });
    auto* colour =
        MakeButton(back, QStringLiteral("NewColorButton"), QStringLiteral("Color"),
                   QStringLiteral("Change color on Trickworth back design"), QRect(10, 76, 80, 26));
    connect(colour, &QPushButton::clicked, this, [this] { NewColorButtonClick(); });
    myCard_ = new TMyCard(images_, back);
    myCard_->setObjectName(QStringLiteral("MyCard"));
    myCard_->SetShowFront(false);
    myCard_->move(150, 20);

    auto* face =
        group(QStringLiteral("CardFace"), QStringLiteral("Card Face"), QRect(264, 160, 288, 120));
    face->setToolTip(QStringLiteral("Select foreground and background colors"));
    auto* light = MakeButton(face, QStringLiteral("Button1"), QStringLiteral("Light"),
                             QStringLiteral("Red and Yellow"), QRect(10, 30, 80, 26));
    auto* dark = MakeButton(face, QStringLiteral("Button3"), QStringLiteral("Dark"),
                            QStringLiteral("Maroon and Amber"), QRect(10, 64, 80, 26));
    connect(light, &QPushButton::clicked, this, [this] { LightCardsClick(); });
    connect(dark, &QPushButton::clicked, this, [this] { DarkCardsClick(); });
    cardFront_ = new TMyCard(images_, face);
    cardFront_->setObjectName(QStringLiteral("CardFront"));
    // The sample is a heart because the Light and Dark buttons change the red suits.
    cardFront_->SetSuit(Hearts);
    cardFront_->SetRank(11);
    cardFront_->SetShowFront(true);
    cardFront_->move(190, 20);

    auto* screen = group(QStringLiteral("ScreenColors"), QStringLiteral("Screen Colors"),
                         QRect(264, 288, 288, 64));
    screen->setToolTip(QStringLiteral("Select foreground and background colors"));
    auto* std = MakeButton(screen, QStringLiteral("StdColorButton"), QStringLiteral("Light"), {},
                           QRect(8, 26, 88, 26));
    auto* custom = MakeButton(screen, QStringLiteral("CustomButton"), QStringLiteral("Custom"),
                              QStringLiteral("Select any colors"), QRect(100, 26, 88, 26));
    auto* darkScreen = MakeButton(screen, QStringLiteral("DarkButton"), QStringLiteral("Dark"), {},
                                  QRect(192, 26, 88, 26));
    connect(std, &QPushButton::clicked, this, [this] { StdColorButtonClick(); });
    connect(custom, &QPushButton::clicked, this, [this] { CustomButtonClick(); });
    connect(darkScreen, &QPushButton::clicked, this, [this] { DarkButtonClick(); });

    auto* ok = MakeButton(this, QStringLiteral("OKBtn"), QStringLiteral("OK"), {},
                          QRect(170, 364, 100, 28));
    auto* cancel = MakeButton(this, QStringLiteral("CancelBtn"), QStringLiteral("Cancel"), {},
                              QRect(290, 364, 100, 28));
    ok->setDefault(true);
    // OK and Cancel only end the dialog with a result; the choices are fetched through SaveData.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Has to come last, because it writes to controls from all the groups above.
    FormActivate(choices);
}

void TSetupOptions::FormActivate(const table::PreferenceChoices& c) {
    for (int k = 0; k < 4; ++k) {
        boxes_[static_cast<std::size_t>(k)]->setChecked(c.Play[static_cast<std::size_t>(k)]);
        boxes_[static_cast<std::size_t>(k + 4)]->setChecked(c.See[static_cast<std::size_t>(k)]);
    }
    boxes_[8]->setChecked(c.AlertsNorthSouth);
    boxes_[9]->setChecked(c.AlertsEastWest);
    // In a match the seats cannot be changed; the groups take the "2nd
    // Foreground" colour.
    for (QGroupBox* g : {play_, see_}) {
        // The tags take effect in the Recolour at the end, so they are set before it.
        g->setEnabled(c.SeatGroupsEnabled);
        SetTag(g, c.SeatGroupsEnabled ? 0 : 3);
    }
    // The mask keeps the index within the two buttons: a stored 3 selects button 1. The scoring
    // method below is clamped instead, so 7 selects button 2 and -1 button 0.
    order_[static_cast<std::size_t>(c.SuitOrder & 1)]->setChecked(true);
    scoring_[static_cast<std::size_t>(std::clamp(c.ScoringMethod, 0, 2))]->setChecked(true);
    // Set before the card back is selected, since a change of index runs CardBackChange at once
    // and that passes backColour_ to the sample.
    backColour_ = c.CardBackColour;
    faceStyle_ = c.CardFaceStyle;
    cardBack_->setCurrentIndex(std::clamp(c.CardBack, 0, 12));
    // Called directly as well, because the combo box sends no signal when the index stays the
    // same, as with design 0 in a new dialog; the Color button would then keep the wrong state.
    CardBackChange();
    skillSlide_->setValue(c.ThinkingTime);
    // The slider is silent too when its value does not change. A new dialog stands at 1, so with a
    // thinking time of 1 the bar would stay unset, and SaveData reads the bar.
    SkillSlideChange();
    // The mask keeps the three colour bytes and drops the one above them, which the dark set
    // fills: 0x02808040 becomes 0x808040.
    myCard_->SetCornerColor(state_.Options.ScreenColours[1] & 0xFFFFFF);
    cardFront_->SetCornerColor(state_.Options.ScreenColours[1] & 0xFFFFFF);
    RedrawSamples();
    Recolour();
}

// The sample back and face drawn afresh from the card images.
void TSetupOptions::RedrawSamples() {
    for (TMyCard* sample : {myCard_, cardFront_}) {
        sample->MarkForRedraw();
        sample->SetUpPic();
    }
}

void TSetupOptions::Recolour() {
    ColorForm(this, state_.Options.ScreenColours, true);
}

void TSetupOptions::SkillSlideChange() {
    skillBar_->setValue(skillSlide_->value());
    skillLevel_->setText(QString::number(skillSlide_->value()));
}

void TSetupOptions::CardBackChange() {
    Button(QStringLiteral("NewColorButton"))->setEnabled(cardBack_->currentIndex() == 12);
    myCard_->SetBackDesign(cardBack_->currentIndex());
    myCard_->SetBackColor(backColour_);
    RedrawSamples();
}

// A cancelled choice returns before anything is changed. Otherwise the shared images are coloured
// before the samples are redrawn, because the samples are drawn from them.
void TSetupOptions::NewColorButtonClick() {
    const std::optional<QColor> chosen = chooser_(ToQColor(backColour_ & 0xFFFFFF));
    if (!chosen) return;
    backColour_ = FromQColor(*chosen);
    images_.ColourCardBack(backColour_ & 0xFFFFFF);
    myCard_->SetBackColor(backColour_);
    RedrawSamples();
}

void TSetupOptions::StdColorButtonClick() {
    // The order is that of the control tags 0 to 3. The low byte is red, so 0x800000 is red 0,
    // green 0, blue 128, a navy.
    state_.Options.ScreenColours = {0xC0C0C0, 0x808000, 0xF0CAA6, 0x800000};
    Recolour();
}

void TSetupOptions::DarkButtonClick() {
    state_.Options.ScreenColours = {0x02A4A4A4, 0x02808040, 0x02C0C0C0, 0x02804000};
    Recolour();
}

// The runner works on the live colours through a reference and may change them before it is
// cancelled, so a copy is put back unless it returns true. With no runner set the colours stay as
// they were.
void TSetupOptions::CustomButtonClick() {
    const auto saved = state_.Options.ScreenColours;
    if (!custom_ || !custom_(state_.Options.ScreenColours)) state_.Options.ScreenColours = saved;
    Recolour();
}

// The signal goes out after the images have their new colours, so that whoever redraws cards on it
// gets the new faces. DarkCardsClick keeps the same order.
void TSetupOptions::LightCardsClick() {
    images_.SetRedSuitColours(false);
    faceStyle_ = 0;
    RedrawSamples();
    emit CardFacesChanged();
}

void TSetupOptions::DarkCardsClick() {
    images_.SetRedSuitColours(true);
    faceStyle_ = 1;
    RedrawSamples();
    emit CardFacesChanged();
}

// Changes nothing in the dialog or the options. The four screen colours are not among the values
// filled in, since the colour buttons have already written them to the options.
table::PreferenceChoices TSetupOptions::SaveData() const {
    table::PreferenceChoices c;
    for (std::size_t k = 0; k < 4; ++k) {
        c.Play[k] = boxes_[k]->isChecked();
        c.See[k] = boxes_[k + 4]->isChecked();
    }
    c.AlertsNorthSouth = boxes_[8]->isChecked();
    c.AlertsEastWest = boxes_[9]->isChecked();
    c.SuitOrder = order_[1]->isChecked() ? 1 : 0;
    // Teams, 0, is also the answer when no button is checked.
    c.ScoringMethod = scoring_[1]->isChecked() ? 1 : scoring_[2]->isChecked() ? 2 : 0;
    c.ThinkingTime = skillBar_->value();
    c.CardBack = cardBack_->currentIndex();
    c.CardFaceStyle = faceStyle_;
    c.CardBackColour = backColour_;
    c.SeatGroupsEnabled = play_->isEnabled();
    return c;
}

} // namespace tw::gui
