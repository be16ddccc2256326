#include "scenes/execution_order.h"
#include "scenes/dispatch_hud.h"
#include "scenes/final_scene.h"
#include "scenes/host_screen.h"

#include "ads/ad_drawer.h"
#include "ads/ad_manager.h"
#include "ads/ap_android_i.h"
#include "ads/ap_android_ir.h"
#include "ads/ap_engine_i.h"
#include "ads/ap_engine_ir.h"
#include "ads/ap_in_house_b.h"
#include "ads/ap_in_house_i.h"
#include "ads/download_manager.h"
#include "ads/ig_interstitial.h"
#include "ads/in_house_ad.h"
#include "ads/more_game_element.h"
#include "ads/more_games_panel.h"
#include "ads/more_games_web.h"
#include "construction/arch_line.h"
#include "construction/architect.h"
#include "construction/build_deco.h"
#include "construction/build_error_panel.h"
#include "construction/build_helper.h"
#include "construction/build_manager.h"
#include "construction/build_menu.h"
#include "construction/build_play_anim.h"
#include "construction/build_start_dialog.h"
#include "construction/dist_measurer.h"
#include "construction/layout_manager.h"
#include "construction/save_input.h"
#include "construction/save_reminder.h"
#include "construction/shed_builder.h"
#include "construction/ui_build_play_switch.h"
#include "dispatch/arrow_fill.h"
#include "dispatch/event_indicator.h"
#include "dispatch/game_cam.h"
#include "dispatch/hour_glass.h"
#include "dispatch/in_game_controls.h"
#include "dispatch/second_view_cam.h"
#include "dispatch/second_view_target.h"
#include "dispatch/slow_mo_indic.h"
#include "dispatch/ta_button.h"
#include "dispatch/ta_collapse_indicator.h"
#include "dispatch/ta_countdown.h"
#include "dispatch/ta_fill_indicator.h"
#include "dispatch/ta_loss.h"
#include "dispatch/ta_occupado.h"
#include "dispatch/tg_arrow.h"
#include "dispatch/tg_marker.h"
#include "dispatch/train_announcer.h"
#include "dispatch/train_announcer2.h"
#include "dispatch/train_guide.h"
#include "dispatch/train_panel.h"
#include "engine/core/world.h"
#include "menus/cloud.h"
#include "menus/flip_screen.h"
#include "menus/fs_letter.h"
#include "menus/in_game_menu.h"
#include "menus/light_object.h"
#include "menus/mesh_lods.h"
#include "menus/mm_ui_events.h"
#include "menus/night_cam.h"
#include "menus/night_day_panel.h"
#include "menus/night_level_ground.h"
#include "menus/night_manager.h"
#include "menus/night_overlay.h"
#include "menus/paper_flick.h"
#include "menus/pause_menu.h"
#include "menus/rain.h"
#include "menus/sun.h"
#include "menus/ui_vis_mgr.h"
#include "menus/world_shadow.h"
#include "shell/accounting.h"
#include "shell/achievements.h"
#include "shell/android_starter.h"
#include "shell/double_income.h"
#include "shell/double_income_apply.h"
#include "shell/final_scene.h"
#include "shell/game_manager.h"
#include "shell/highscore_ig.h"
#include "shell/highscore_notifier.h"
#include "shell/idle_manager.h"
#include "shell/language_selector.h"
#include "shell/loading_screen.h"
#include "shell/localization.h"
#include "shell/ls_button_star.h"
#include "shell/lvl_board.h"
#include "shell/major_tom.h"
#include "shell/major_tom_trigger.h"
#include "shell/money_button.h"
#include "shell/money_panel.h"
#include "shell/plus_star_button.h"
#include "shell/power_up_bar.h"
#include "shell/power_up_manager.h"
#include "shell/power_up_mmui.h"
#include "shell/pu_highlighter.h"
#include "shell/pu_progress_indicator.h"
#include "shell/speed_bonus_ui.h"
#include "shell/speed_rater.h"
#include "shell/star_rating.h"
#include "shell/statistics.h"
#include "shell/statistics_panel.h"
#include "toolkit/boom_box.h"
#include "toolkit/dyn_el_pos.h"
#include "toolkit/follow_object.h"
#include "toolkit/igui.h"
#include "toolkit/info_panel.h"
#include "track/drive_segment.h"
#include "track/grid_vis_circle.h"
#include "track/play_polygon.h"
#include "track/rail_container.h"
#include "track/rail_point.h"
#include "track/rail_segment.h"
#include "track/rp_connector.h"
#include "track/rp_menu.h"
#include "track/rp_move.h"
#include "track/rp_mover.h"
#include "track/rp_rot.h"
#include "track/rp_rotator.h"
#include "track/segment_panel.h"
#include "track/signal.h"
#include "track/signal_build.h"
#include "track/signal_button.h"
#include "track/signal_panel.h"
#include "track/snapper.h"
#include "track/switch.h"
#include "track/switch_bottom_line.h"
#include "track/switch_dir_vis.h"
#include "track/switch_indicator.h"
#include "track/switch_line.h"
#include "trains/approach_indicator.h"
#include "trains/approach_positioner.h"
#include "trains/coach.h"
#include "trains/colider_scaler.h"
#include "trains/current_segment_indic.h"
#include "trains/loco.h"
#include "trains/loco_bar.h"
#include "trains/loco_shed.h"
#include "trains/passenger.h"
#include "trains/pgr_manager.h"
#include "trains/platform.h"
#include "trains/platform_track.h"
#include "trains/scheduler.h"
#include "trains/steamer.h"
#include "trains/stop_steamer.h"
#include "trains/train_container.h"
#include "trains/train_explosion.h"
#include "trains/train_loss.h"
#include "trains/train_manager.h"
#include "trains/train_shadow.h"
#include "trains/train_weaver.h"
#include "trains/wheel.h"
#include "trains/wheel_group.h"
#include "tutorial/challenger.h"
#include "tutorial/create_tmp_weaver.h"
#include "tutorial/gentleman_announcer.h"
#include "tutorial/host_stand.h"
#include "tutorial/t_highlight_button_ui.h"
#include "tutorial/t_move_ui.h"
#include "tutorial/t_pause.h"
#include "tutorial/t_show_money_ui.h"
#include "tutorial/t_show_path_ui.h"
#include "tutorial/t_step.h"
#include "tutorial/t_ui.h"
#include "tutorial/text_writer.h"
#include "tutorial/the_gent.h"
#include "tutorial/tutorial_gent.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/twc_ambient_text.h"
#include "tutorial/twc_amove_b.h"
#include "tutorial/twc_ato_b.h"
#include "tutorial/twc_auto_complete_build.h"
#include "tutorial/twc_back_to_menu.h"
#include "tutorial/twc_bonus.h"
#include "tutorial/twc_build_signal.h"
#include "tutorial/twc_dispatch.h"
#include "tutorial/twc_idle_activate.h"
#include "tutorial/twc_idle_set_play.h"
#include "tutorial/twc_money.h"
#include "tutorial/twc_money2.h"
#include "tutorial/twc_offset.h"
#include "tutorial/twc_play.h"
#include "tutorial/twc_rot.h"
#include "tutorial/twc_rp_menu.h"
#include "tutorial/twc_select_rp.h"
#include "tutorial/twc_signal_toggle.h"
#include "tutorial/twc_switch.h"
#include "tutorial/twc_toggle_to_save.h"
#include "tutorial/twc_toggle_to_signal.h"
#include "tutorial/twc_train1.h"
#include "tutorial/twc_train2.h"
#include "tutorial/twc_train3.h"
#include "tutorial/twc_var_state.h"
#include "tutorial/twc_win.h"

namespace scenes {
namespace {

// Bands of the order; within a band, the order of the lines below.
constexpr int kInput = -1000;
constexpr int kManagers = -500;
constexpr int kDefault = 0;
constexpr int kFollowers = 1000;

template <class T>
void Order(int& slot) {
  eng::World::SetOrder<T>(slot++);
}

}  // namespace

void SetExecutionOrder() {
  int input = kInput;
  int managers = kManagers;
  int normal = kDefault + 1;
  int followers = kFollowers;

  // menus and host
  // The sheet empties itself at creation: before the board, which fills it.
  Order<plovik::PaperFlick>(managers);
  Order<plovik::UIVisMgr>(managers);
  // Letters, then the city list, then the board that gives every row a city.
  Order<plovik::FSLetter>(normal);
  Order<plovik::MMUIEvents>(normal);
  Order<plovik::FlipScreen>(normal);
  // Registers before the sheds parent their panels under it, and ramps fast
  // forward after the level state's time-scale rule.
  Order<plovik::InGameMenu>(normal);
  Order<plovik::PauseMenu>(normal);
  Order<plovik::TheGent>(normal);
  Order<scenes::LoseFace>(normal);
  Order<scenes::FitLettering>(normal);
  Order<plovik::GentlemanAnnouncer>(normal);
  Order<plovik::TextWriter>(normal);
  Order<plovik::TutorialGent>(normal);

  // shell
  // The overlay first: others read its loading flag in the same frame.
  Order<plovik::LoadingScreen>(managers);
  Order<plovik::AndroidStarter>(managers);
  Order<plovik::MajorTom_Trigger>(managers);
  Order<plovik::MajorTom>(managers);
  Order<plovik::Localization>(managers);
  Order<plovik::Statistics>(managers);
  // The level state reduces the goal of an existing account; the display reads both.
  Order<plovik::Accounting>(managers);
  Order<plovik::GameManager>(managers);
  Order<plovik::MoneyPanel>(managers);
  Order<plovik::DoubleIncome>(managers);
  Order<plovik::DoubleIncomeApply>(managers);
  Order<plovik::MoneyButton>(managers);
  // The bar moves before the gold stars gauge it in the same frame.
  Order<plovik::SpeedRater>(managers);
  Order<plovik::StarRating>(managers);
  Order<plovik::HighscoreNotifier>(managers);
  Order<plovik::Highscore_IG>(managers);
  Order<plovik::PlusStarButton>(managers);
  Order<plovik::SpeedBonus_UI>(managers);
  Order<plovik::PowerUpBar>(normal);
  Order<plovik::PUHighlighter>(normal);
  Order<plovik::PUProgressIndicator>(normal);
  Order<plovik::PowerUpManager>(normal);
  Order<plovik::PowerUpMMUI>(normal);
  Order<plovik::Achievements>(normal);
  Order<plovik::AcvRoulette>(normal);
  Order<plovik::AcvOverview>(normal);
  Order<plovik::AchievementSender>(normal);
  Order<plovik::FinalCamera>(normal);
  Order<plovik::FinalTextElement>(normal);
  Order<plovik::FinalStars>(normal);
  Order<plovik::IdleManager>(managers);
  Order<plovik::LanguageSelector>(managers);

  // track: the container and the play area are ready before sheds and
  // platforms lay their fixed track.
  Order<plovik::RailContainer>(managers);
  Order<plovik::PlayPolygon>(managers);
  Order<plovik::RailPoint>(normal);
  Order<plovik::RPConnector>(normal);
  Order<plovik::RailSegment>(normal);
  Order<plovik::DriveSegment>(normal);
  Order<plovik::Signal>(normal);
  Order<plovik::SignalPanel>(normal);
  Order<plovik::SegmentPanel>(normal);
  Order<plovik::SignalBuild>(normal);
  Order<plovik::SignalButton>(normal);
  Order<plovik::RPMenu>(normal);
  Order<plovik::RP_Move>(normal);
  Order<plovik::RP_Rot>(normal);
  Order<plovik::RPMover>(normal);
  Order<plovik::RPRotator>(normal);
  Order<plovik::Snapper>(normal);
  Order<plovik::GridVisCircle>(normal);
  // Switches after the build tool: a split rebuilds its first half while the
  // old switch still waits to go, and the new fork must get its own.
  Order<plovik::Switch>(followers);
  Order<plovik::SwitchLine>(followers);
  Order<plovik::SwitchBottomLine>(followers);
  Order<plovik::SwitchIndicator>(followers);
  Order<plovik::SwitchDirVis>(followers);
  // The board before its buttons, which register with it.
  Order<plovik::LVLBoard>(managers);
  Order<plovik::LS_Button_Star>(managers);
  Order<plovik::StatisticsPanel>(managers);

  // trains
  // Sheds, platforms and weavers read these registries when they start.
  Order<plovik::Scheduler>(managers);
  Order<plovik::TrainManager>(managers);
  Order<plovik::TrainContainer>(managers);
  Order<plovik::PgrManager>(managers);
  Order<plovik::TrainLoss>(managers);
  Order<plovik::LocoShed>(normal);
  Order<plovik::Platform>(normal);
  Order<plovik::PlatformTrack>(normal);
  Order<plovik::TrainWeaver>(normal);
  // The locomotive moves the whole train; the cars then place new cars and wrecks.
  Order<plovik::Loco>(normal);
  Order<plovik::Coach>(normal);
  Order<plovik::TrainExplosion>(normal);
  Order<plovik::Passenger>(normal);
  Order<plovik::ColiderScaler>(normal);
  Order<plovik::ApproachPositioner>(followers);
  Order<plovik::ApproachIndicator>(followers);
  Order<plovik::Steamer>(followers);
  Order<plovik::StopSteamer>(followers);
  Order<plovik::TrainShadow>(followers);
  Order<plovik::LocoBar>(followers);
  Order<plovik::WheelGroup>(followers);
  Order<plovik::Wheel>(followers);
  Order<plovik::currentSegmentIndic>(followers);

  // toolkit
  // Canvas roots and the panel registry exist before anything that follows or
  // shows a panel looks them up.
  Order<plovik::IGUI>(managers);
  Order<plovik::DynElPos>(managers);
  // Followers move after the camera and the trains they follow.
  Order<plovik::FollowObject>(followers);
  Order<plovik::InfoPanel>(followers);
  // After every writer of the time scale: it cuts loops when the scale is below 1.
  Order<plovik::BoomBox>(followers);

  // dispatch
  // The touch dispatcher first among the managers: its listeners run before
  // the ticks anyway, and its tick (edge scroll, back key) should see the
  // frame before the camera glides.
  Order<plovik::InGameControls>(managers);
  // After the play area, whose bounds it reads when created.
  Order<plovik::GameCam>(normal);
  // A panel places a new trip before its buttons apply the duplicate rule,
  // and a button settles before its gauge reads the trip.
  Order<plovik::TrainAnnouncer2>(normal);
  Order<plovik::TrainAnnouncer>(normal);
  Order<plovik::TAButton>(normal);
  Order<plovik::TAFillIndicator>(normal);
  Order<plovik::TALoss>(normal);
  Order<plovik::TACollapseIndicator>(normal);
  Order<plovik::TACountdown>(normal);
  Order<plovik::TAOccupado>(normal);
  Order<plovik::TrainPanel>(normal);
  Order<plovik::EventIndicator>(normal);
  Order<plovik::TrainGuide>(normal);
  Order<plovik::SlowMoIndic>(normal);
  Order<plovik::HourGlass>(normal);
  Order<plovik::ArrowFill>(normal);
  // Screen-space followers of the moved camera; the magnifier camera decides
  // before its window looks at it.
  Order<plovik::TGArrow>(followers);
  Order<plovik::TGMarker>(followers);
  Order<plovik::SecondViewCam>(followers);
  Order<plovik::SecondViewTarget>(followers);
  (void)input;
  (void)managers;
  (void)normal;
  (void)followers;

  // construction
  Order<plovik::BuildManager>(managers);
  Order<plovik::LayoutManager>(managers);
  Order<plovik::Architect>(managers);
  Order<plovik::SaveReminder>(managers);
  Order<plovik::SaveInput>(normal);
  // Sheds lay their exit track with the tools above at creation.
  Order<plovik::ShedBuilder>(normal);
  // A level's older shed panels, made at start for the sheds the builders made.
  Order<scenes::OlderPanelPlacer>(normal);
  Order<plovik::ArchLine>(followers);
  Order<plovik::BuildHelper>(followers);
  Order<plovik::BuildMenu>(normal);
  Order<plovik::BuildPlayAnim>(normal);
  Order<plovik::DistMeasurer>(normal);
  Order<plovik::BuildStartDialog>(normal);
  Order<plovik::BuildDeco>(normal);
  Order<plovik::BuildErrorPanel>(normal);
  Order<plovik::UIBuildPlaySwitch>(normal);

  // menus: day/night and weather
  // The cycle's manager before the lamps, which remove themselves without it;
  // its one-time return to day runs in its first tick, after every creation.
  // Ground, overlay, rain, clouds and sun read the play area and the game
  // camera when created (after both, at the end of their bands); the overlay
  // follows the camera's moves each frame.
  Order<plovik::NightManager>(managers);
  Order<plovik::NightCam>(normal);
  Order<plovik::NightLevelGround>(normal);
  Order<plovik::NightDayPanel>(normal);
  Order<plovik::LightObject>(normal);
  Order<plovik::Rain>(normal);
  Order<plovik::Cloud>(normal);
  Order<plovik::WorldShadow>(normal);
  Order<plovik::Sun>(normal);
  Order<plovik::MeshLODs>(normal);
  Order<plovik::NightOverlay>(followers);

  // tutorial
  // The driver after the sheds and platforms, which lay their fixed track at
  // creation while the build gate is still open; conditions after the touch
  // dispatcher, whose drag updates clear the segment's illegal flag.
  Order<plovik::TStep>(normal);
  Order<plovik::TutorialManager>(normal);
  Order<plovik::TWC_AtoB>(normal);
  Order<plovik::TWC_AmoveB>(normal);
  Order<plovik::TWC_Rot>(normal);
  Order<plovik::TWC_SelectRP>(normal);
  Order<plovik::TWC_RPMenu>(normal);
  Order<plovik::TWC_BuildSignal>(normal);
  Order<plovik::TWC_ToggleToSignal>(normal);
  Order<plovik::TWC_Offset>(normal);
  Order<plovik::TWC_AutoCompleteBuild>(normal);
  Order<plovik::TWC_ToggleToSave>(normal);
  Order<plovik::TWC_Play>(normal);
  Order<plovik::TWC_IdleActivate>(normal);
  Order<plovik::TWC_IdleSetPlay>(normal);
  Order<plovik::TWC_AmbientText>(normal);
  Order<plovik::TWC_VarState>(normal);
  Order<plovik::TWC_SignalToggle>(normal);
  Order<plovik::TWC_Switch>(normal);
  Order<plovik::TWC_Bonus>(normal);
  Order<plovik::TWC_Money>(normal);
  Order<plovik::TWC_Money2>(normal);
  Order<plovik::TWC_Win>(normal);
  Order<plovik::TWC_BackToMenu>(normal);
  Order<plovik::TWC_Train1>(normal);
  Order<plovik::TWC_Train2>(normal);
  Order<plovik::TWC_Train3>(normal);
  Order<plovik::TWC_Dispatch>(normal);
  Order<plovik::CreateTmpWeaver>(normal);
  Order<plovik::Challenger>(normal);
  // Hints read the markers their followers placed; the hider last, since its
  // creation stops the others.
  Order<plovik::T_Move_UI>(followers);
  Order<plovik::T_HighlightButton_UI>(followers);
  Order<plovik::T_ShowPath_UI>(followers);
  Order<plovik::T_ShowMoney_UI>(followers);
  Order<plovik::T_Pause>(followers);
  Order<plovik::T_UI>(followers);
  // After the menus that follow their points have moved.
  Order<plovik::HostStand>(followers);

  // ads
  // Providers register with the manager when created.
  Order<plovik::AdManager>(managers);
  Order<plovik::AP_Android_I>(managers);
  Order<plovik::AP_Android_IR>(managers);
  Order<plovik::AP_Engine_I>(managers);
  Order<plovik::AP_Engine_IR>(managers);
  Order<plovik::AP_InHouse_I>(managers);
  Order<plovik::AP_InHouse_B>(managers);
  Order<plovik::DownloadManager>(managers);
  Order<plovik::IGInterstitial>(normal);
  Order<plovik::InHouseAd>(normal);
  Order<plovik::MoreGamesPanel>(normal);
  Order<plovik::MoreGamesWeb>(normal);
  Order<plovik::MoreGameElement>(normal);
  Order<plovik::AdDrawer>(followers);
}

}  // namespace scenes
