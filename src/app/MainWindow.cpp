// The main window's components as designed: places, sizes, colours and texts.
#include <string>

#include "app/Unit1.h"
#include "text/Utf.h"

namespace numabe {

using scene::Argb;
using scene::TextAlign;

namespace {

constexpr float kGlowFontSize = 18;
// The counters end a little before the level box, so their right-aligned texts do not touch it.
constexpr float kCounterWidth = 144;

// The position is relative to the parent: the high score label at (0, 23) in Rectangle2, itself at
// (340, 0), stands at (340, 23) in the window. Callers keep the address of the returned label in a
// member.
scene::Text& MakeLabel(scene::Scene& s, scene::Control& parent, const char* name, float x, float y, float w,
                       float h, Argb color, std::u16string text) {
  auto& label = s.Make<scene::Text>(parent, name, scene::ControlKind::Label);
  label.SetBounds(x, y, w, h);
  label.SetColor(color);
  label.SetFontSize(kGlowFontSize);
  label.SetGlowColor(colors::DeepPink);
  // Aligned to the right edge, so the digits keep their place there when a caption is longer.
  label.SetHorzAlign(TextAlign::Trailing);
  label.SetText(std::move(text));
  return label;
}

// Yields two components from one call: the button as the result, its picture through the image
// reference. The picture is a child at (0, 0) with the button's own size, so it covers the whole
// face.
scene::Button& MakeButton(scene::Scene& s, scene::Control& parent, const char* name, const char* imageName,
                          scene::Image*& image, float x, float y, float w, float h, std::string picture) {
  auto& button = s.Make<scene::Button>(parent, name);
  button.SetBounds(x, y, w, h);
  // Buttons made here start disabled and wait for the game to enable them, as InstallState does
  // for the hint, undo and example buttons when a board allows it.
  button.SetEnabled(false);
  image = &s.Make<scene::Image>(button, imageName);
  image->SetBounds(0, 0, w, h);
  image->SetPicture(std::move(picture));
  return button;
}

}  // namespace

// services_ gets the two Drawn wrappers in place of the host's dialogs and pump, so a message, a
// question or a sleep requested through it runs ShowState first. The other services are passed on
// as they came.
TForm1::TForm1(scene::Scene& scene, const Services& services)
    : scene_(scene),
      drawnDialogs_(services.dialogs, [this] { ShowState(); }),
      drawnPump_(services.pump, [this] { ShowState(); }),
      services_{drawnDialogs_, drawnPump_,      services.folders, services.random, services.sound,
                services.speech, services.editor, services.zukan,   services.files} {
  // No event is connected while this runs, so checking a button in it does not set off handlers
  // such as RadioButtonEasyChange.
  CreateComponents();
}

TForm1::~TForm1() = default;

// The two parts are joined without adding a separator, so the folder and the relative path must
// bring it between them.
std::string TForm1::AssetPath(const char* relative) const {
  // Until FormCreate has worked out Folda, the design pictures come from the executable's folder.
  return Folda.empty() ? DesignPicturePath(services_.folders, relative) : ToUtf8(Folda) + relative;
}

std::string TForm1::DesignPicturePath(IFolders& folders, const char* relative) {
  return folders.ExecutableFolder() + relative;
}

// Parents are made before their children, because Make needs the parent and bounds count from its
// corner. AssetPath reads services_, so this can run only once the constructor has filled that
// member.
void TForm1::CreateComponents() {
  scene::Scene& s = scene_;
  scene::Rectangle& form = s.Root();
  form.SetSize(kClientWidth, kClientHeight);
  form.SetPicture(AssetPath(assets::Background));

  RectLeafs = &s.Make<scene::Rectangle>(form, "RectLeafs");
  // The board spans x 10 to 569 and y 101 to 521, which leaves it clear of the button panel at x
  // 578 and the message line at y 530.
  RectLeafs->SetBounds(10, 101, 559, 420);
  RectLeafs->SetFillColor(colors::BoardGreen);

  // Returns the snail and hands its animation back through ani, so one call fills both members.
  // The two snails differ only in names, place and picture.
  auto makeSnail = [&](const char* name, const char* aniName, float x, float y, const char* picture,
                       scene::BitmapListAnimation*& ani) {
    auto& snail = s.Make<scene::Rectangle>(*RectLeafs, name);
    snail.SetBounds(x, y, 54, 42);
    snail.SetPicture(AssetPath(picture));
    snail.SetFrameCount(8);
    ani = &s.MakeAnimation<scene::BitmapListAnimation>(snail, aniName);
    ani->Duration = 2;
    ani->Loop = true;
    return &snail;
  };
  RectTokagesan_L = makeSnail("RectTokagesan_L", "BitmapListAni_L", 384, 256, assets::SnailLeft, BitmapListAni_L);
  RectTokagesan_R = makeSnail("RectTokagesan_R", "BitmapListAni_R", 456, 240, assets::SnailRight, BitmapListAni_R);
  // Both snails exist from the start, one for each direction, so one of them has to be hidden.
  RectTokagesan_R->SetVisible(false);

  RectKaito = &s.Make<scene::Rectangle>(form, "RectKaito");
  // This size lasts until ShowAnswer fits the field to its text. The x of 5 also counts in
  // KaitoRoom: 340 for Rectangle2, less 5, less the gap of 5, leaves 330 for the answer.
  RectKaito->SetBounds(5, 0, 124, 41);
  TextKaito = &s.Make<scene::Text>(*RectKaito, "TextKaito");
  TextKaito->SetBounds(0, 0, 104, 27);
  TextKaito->SetColor(colors::OldLace);
  TextKaito->SetFontSize(kKaitoFontSize);
  TextKaito->SetHorzAlign(TextAlign::Leading);
  TextKaito->SetGlowColor(colors::DarkSlateGray);
  // ShowAnswer reads the text's width after each change of font size to see whether it fits, so
  // the width has to follow the text.
  TextKaito->SetAutoSize(true);

  RectSeikai = &s.Make<scene::Rectangle>(form, "RectSeikai");
  RectSeikai->SetBounds(5, 40, 124, 44);
  RectSeikai->SetVisible(false);
  TextSeikai = &s.Make<scene::Text>(*RectSeikai, "TextSeikai");
  TextSeikai->SetBounds(0, 0, 72, 27);
  TextSeikai->SetColor(colors::Gold);
  TextSeikai->SetFontSize(18);
  TextSeikai->SetHorzAlign(TextAlign::Leading);
  TextSeikai->SetGlowColor(colors::BlueViolet);
  TextSeikai->SetAutoSize(true);
  // The written form is a button too: a click on it speaks the proverb again. It has no face of
  // its own, so it shows only the light under the mouse and the keyboard's ring.
  BtnKikinaoshi = &s.Make<scene::Button>(*RectSeikai, "BtnKikinaoshi");
  // Covers the whole of RectSeikai. It is not made by MakeButton, so it has no picture and is not
  // disabled here.
  BtnKikinaoshi->SetBounds(0, 0, 124, 44);

  Rectangle2 = &s.Make<scene::Rectangle>(form, "Rectangle2");
  // Moving this panel changes the room for the answer, since KaitoRoom measures up to its x. Its
  // right edge, 340 + 175 = 515, is where Rectangle1 begins.
  Rectangle2->SetBounds(340, 0, 175, 57);
  LblScore = &MakeLabel(s, *Rectangle2, "LblScore", 0, 0, 175, 23, colors::Gold, u"得点:000000");
  LblHighScore = &MakeLabel(s, *Rectangle2, "LblHighScore", 0, 23, 175, 28, colors::Gold, u"最高得点:000000");

  Rectangle1 = &s.Make<scene::Rectangle>(form, "Rectangle1");
  Rectangle1->SetBounds(515, 0, 150, 97);
  LblSeikaiCount = &MakeLabel(s, *Rectangle1, "LblSeikaiCount", 0, 0, kCounterWidth, 23, colors::Azure, u"正解:00");
  LblFuseikaiCount = &MakeLabel(s, *Rectangle1, "LblFuseikaiCount", 0, 23, kCounterWidth, 23, colors::Azure, u"不正解:00");
  LblRenzokuFuseikaiCount =
      &MakeLabel(s, *Rectangle1, "LblRenzokuFuseikaiCount", 0, 46, kCounterWidth, 23, colors::Azure, u"連続不正解:00");
  ColorAniRenzokuFuseikai = &s.MakeAnimation<scene::ColorAnimation>(*LblRenzokuFuseikaiCount, "ColorAniRenzokuFuseikai");
  // The blink starts from the label's own colour, so the text does not jump when it begins.
  ColorAniRenzokuFuseikai->StartValue = colors::Azure;
  ColorAniRenzokuFuseikai->StopValue = colors::Red;
  ColorAniRenzokuFuseikai->Duration = 1;
  ColorAniRenzokuFuseikai->Loop = true;
  LblHintCount = &MakeLabel(s, *Rectangle1, "LblHintCount", 0, 69, kCounterWidth, 23, colors::Azure, u"ヒント:00");

  GroupBoxGameLevel = &s.Make<scene::GroupBox>(form, "GroupBoxGameLevel");
  GroupBoxGameLevel->SetBounds(665, 0, 113, 70);
  RadioButtonEasy = &s.Make<scene::RadioButton>(*GroupBoxGameLevel, "RadioButtonEasy");
  RadioButtonEasy->SetBounds(0, 0, 105, 33);
  RadioButtonEasy->SetFontSize(16);
  RadioButtonEasy->SetCaption(u"やさしい");
  // The shared group name ties the two buttons together, so that checking one unchecks the other;
  // RadioButtonHard must carry the same name.
  RadioButtonEasy->GroupName = "GameLevel";
  // LevelName looks at this button alone and takes unchecked for hard, so without this line the
  // window would start on the hard level.
  RadioButtonEasy->SetChecked(true);
  RadioButtonHard = &s.Make<scene::RadioButton>(*GroupBoxGameLevel, "RadioButtonHard");
  RadioButtonHard->SetBounds(0, 32, 121, 41);
  RadioButtonHard->SetFontSize(16);
  RadioButtonHard->SetCaption(u"むずかしい");
  RadioButtonHard->GroupName = "GameLevel";

  RectTensai = &s.Make<scene::Rectangle>(form, "RectTensai");
  RectTensai->SetBounds(668, 70, 110, 25);
  RectTensai->SetFillColor(colors::Azure);
  // Hidden until the genius level: JudgeQuestion shows it at the clearing solve and InstallState
  // when the loaded game is already there.
  RectTensai->SetVisible(false);
  CheckBoxTensai = &s.Make<scene::CheckBox>(*RectTensai, "CheckBoxTensai");
  CheckBoxTensai->SetBounds(0, 0, 110, 25);
  CheckBoxTensai->SetFontSize(16);
  CheckBoxTensai->SetCaption(u"天才級");
  // Checked even while hidden, because unchecking it is how the player asks for a new game.
  CheckBoxTensai->SetChecked(true);

  Rectangle3 = &s.Make<scene::Rectangle>(form, "Rectangle3");
  Rectangle3->SetBounds(578, 390, 200, 133);
  Rectangle3->SetFillColor(colors::Gold);
  Rectangle3->SetHitTest(false);
  // Enabling or disabling this button does the same to BtnZukan, through the handler set in
  // ConnectEvents.
  BtnShutudai = &MakeButton(s, *Rectangle3, "BtnShutudai", "ImgBtnShutudai", ImgBtnShutudai, 0, 0, 100, 64,
                            AssetPath(assets::BtnShutudai));
  BtnHint = &MakeButton(s, *Rectangle3, "BtnHint", "ImgBtnHint", ImgBtnHint, 100, 0, 100, 64, AssetPath(assets::BtnHint));
  // The undo button's picture goes by the name ImgBtnRepeat, and the example button's by
  // ImgBtnKaito.
  BtnUndo = &MakeButton(s, *Rectangle3, "BtnUndo", "ImgBtnRepeat", ImgBtnRepeat, 0, 70, 100, 64, AssetPath(assets::BtnUndo));
  BtnSeikairei = &MakeButton(s, *Rectangle3, "BtnSeikairei", "ImgBtnKaito", ImgBtnKaito, 100, 70, 100, 64,
                             AssetPath(assets::BtnSeikairei));

  RectSound = &s.Make<scene::Rectangle>(form, "RectSound");
  // Narrower than designed, with its check box moved in, so it keeps clear of 問題の追加 beside it.
  RectSound->SetBounds(578, 530, 94, 40);
  RectSound->SetFillColor(colors::AliceBlue);
  RectSound->SetCornerRadius(8);
  CheckBoxSound = &s.Make<scene::CheckBox>(*RectSound, "CheckBoxSound");
  CheckBoxSound->SetBounds(2, 0, 92, 40);
  CheckBoxSound->SetFontSize(16);
  CheckBoxSound->SetCaption(u"サウンド");
  // Sound is on at the start; BtnZukanClick also reads this box to decide whether the collection
  // window can speak.
  CheckBoxSound->SetChecked(true);

  // Starts at x 676, four past the sound panel's right edge at 578 + 94 = 672.
  BtnTuikaMondai = &MakeButton(s, form, "BtnTuikaMondai", "ImgBtnTuikaMondai", ImgBtnTuikaMondai, 676, 520, 102, 55,
                               AssetPath(assets::BtnTuikaMondai));

  // The collection's button, in the free space between the level group and the button panel. It
  // follows the question button everywhere, so it is off during the title and the playback.
  BtnZukan = &MakeButton(s, form, "BtnZukan", "ImgBtnZukan", ImgBtnZukan, 628, 318, 100, 64,
                         AssetPath(assets::BtnZukan));

  RectMsg = &s.Make<scene::Rectangle>(form, "RectMsg");
  RectMsg->SetBounds(0, 530, 570, 50);
  RectMsg->SetFillColor(colors::MessageBlack);
  RectMsg->SetHitTest(false);
  TextMsg = &s.Make<scene::Text>(*RectMsg, "TextMsg");
  TextMsg->SetBounds(0, 0, 570, 50);
  TextMsg->SetColor(colors::GhostWhite);
  TextMsg->SetFontSize(14);
  // ShowImi writes whole meanings here and GeniusWayOn two sentences with a line break between
  // them, so a text may need more than one line.
  TextMsg->SetWordWrap(true);
  TextMsg->SetHitTest(false);

  // Serves for the title and for results: ShowResultPicture swaps its picture, and InstallState
  // compares the picture's path with the title's to decide whether to hide it.
  ImgTitle = &s.Make<scene::Image>(form, "ImgTitle");
  ImgTitle->SetBounds(-8, 200, 622, 129);
  ImgTitle->SetPicture(AssetPath(assets::Title));
  ImgTitle->SetVisible(false);
  // The picture lies over the board, y 200 to 329 within 101 to 521, so it must let clicks through
  // to the leaves.
  ImgTitle->SetHitTest(false);
  FloatAniTitle = &s.MakeAnimation<scene::FloatAnimation>(*ImgTitle, "FloatAniTitle", scene::FloatProperty::Opacity);
  FloatAniTitle->StartValue = 0;
  FloatAniTitle->StopValue = 1;
  FloatAniTitle->Duration = 4;

  ImgLogo = &s.Make<scene::Image>(form, "ImgLogo");
  ImgLogo->SetBounds(208, 328, 361, 82);
  ImgLogo->SetPicture(AssetPath(assets::Logo));
  ImgLogo->SetVisible(false);
  ImgLogo->SetHitTest(false);

  Image1 = &s.Make<scene::Image>(form, "Image1");
  Image1->SetBounds(240, 100, 70, 50);
  Image1->SetPicture(AssetPath(assets::Leaf));
  Text1 = &s.Make<scene::Text>(*Image1, "Text1");
  // Centres the kana on the leaf: 17 on the left, 35 for the text and 18 on the right make up the
  // width of 70.
  Text1->SetBounds(17, 0, 35, 50);
  Text1->SetColor(colors::Cornsilk);
  Text1->SetStretch(true);
  Text1->SetText(u"あ");

  RectGetScore = &s.Make<scene::Rectangle>(form, "RectGetScore");
  RectGetScore->SetBounds(250, 320, 105, 50);
  RectGetScore->SetFillColor(colors::Gold);
  RectGetScore->SetCornerRadius(12);
  RectGetScore->SetHitTest(false);
  RectGetScore->SetVisible(false);
  FloatAniGetScore_X = &s.MakeAnimation<scene::FloatAnimation>(*RectGetScore, "FloatAniGetScore_X", scene::FloatProperty::X);
  FloatAniGetScore_Y = &s.MakeAnimation<scene::FloatAnimation>(*RectGetScore, "FloatAniGetScore_Y", scene::FloatProperty::Y);
  // X and Y need the same delay and duration, so that the badge rests, then moves in a straight
  // line and arrives on both axes at once. The finish handler listens to Y alone and relies on
  // this.
  for (auto* ani : {FloatAniGetScore_X, FloatAniGetScore_Y}) {
    ani->Delay = 1.5f;
    ani->Duration = 1;
  }
  TextGetScore = &s.Make<scene::Text>(*RectGetScore, "TextGetScore");
  TextGetScore->SetBounds(8, 0, 89, 48);
  TextGetScore->SetColor(colors::Indigo);
  TextGetScore->SetStretch(true);
  TextGetScore->SetHitTest(false);
  TextGetScore->SetText(u"+1000");

  Timer1 = &s.MakeTimer("Timer1");
  Timer1->SetInterval(200);
  // Off while the window is being built; MatchAnswer also switches it off and on again around its
  // pause on a completed proverb.
  Timer1->SetEnabled(false);
  Timer1->Resting = [this] { return Timer1Rests(); };
}

}  // namespace numabe
